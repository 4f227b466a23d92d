/*
 * Pins down the behaviour of the two timer channels, of the one-shot delays built on them and of
 * the driver that feeds them from engine time. Most tests tick a channel by hand with chosen step
 * lengths, so the firing tick can be predicted exactly; the driver test steps simulated frames
 * instead. Handler counts are checked along with callbacks, because a finished or stopped delay
 * must also leave its channel. A count of 1 means that just the default handler remains.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/timer/Timer.h"
#include "framework/timer/TimerDelay.h"
#include "framework/timer/TimerDriver.h"
#include "support/TestContext.h"

using NorkCore::Timer;
using NorkCore::TimerDelay;

namespace {

// Records the time passed to each tick, so the size of the list is the number of calls.
struct Counter {
    std::vector<float> seen;
    void Tick(float t) { seen.push_back(t); }
};

}  // namespace

TEST(Timer, ChannelsKeepDefaultHandlerAndFollowDelegateRules) {
    TestContext tc;
    EXPECT_EQ(Timer::Update().Count(), 1u);
    EXPECT_EQ(Timer::FixedStep().Count(), 1u);

    Counter c;
    Timer::AddUpdateEvent(Timer::Handler(&c, &Counter::Tick));
    // Handlers made separately from the same object and method compare equal, which is how the
    // removals below find them.
    Timer::AddUpdateEvent(Timer::Handler(&c, &Counter::Tick));
    Timer::AddUpdateEvent(Timer::Handler());  // empty: ignored
    Timer::OnUpdate(0.5f);
    EXPECT_EQ(c.seen.size(), 2u) << "a handler added twice runs twice";

    // One removal takes away one of the two subscriptions, so the next tick adds a single entry
    // and the total goes from 2 to 3.
    Timer::RemoveUpdateEvent(Timer::Handler(&c, &Counter::Tick));
    Timer::OnUpdate(0.5f);
    EXPECT_EQ(c.seen.size(), 3u);
    Timer::RemoveUpdateEvent(Timer::Handler(&c, &Counter::Tick));
    Timer::RemoveUpdateEvent(Timer::Handler(&c, &Counter::Tick));  // absent: no change
    EXPECT_EQ(Timer::Update().Count(), 1u);
    Timer::OnFixedStep(0.02f);
    EXPECT_EQ(c.seen.size(), 3u) << "channels are separate";
}

TEST(Timer, TickUsesHandlersSubscribedWhenItBegan) {
    TestContext tc;
    Counter late, removed;
    Timer::Handler lateHandler(&late, &Counter::Tick);
    Timer::Handler removedHandler(&removed, &Counter::Tick);
    // This handler is subscribed before the one it removes, so it runs first. The removed handler
    // still gets the tick because the set of handlers was fixed when the tick began.
    Timer::AddUpdateEvent([&](float) {
        Timer::AddUpdateEvent(lateHandler);
        Timer::RemoveUpdateEvent(removedHandler);
    });
    Timer::AddUpdateEvent(removedHandler);
    Timer::OnUpdate(1.0f);
    EXPECT_TRUE(late.seen.empty()) << "added during a tick: first runs on the next";
    EXPECT_EQ(removed.seen.size(), 1u) << "removed during a tick: still gets the tick in progress";
    Timer::OnUpdate(1.0f);
    EXPECT_EQ(removed.seen.size(), 1u);
    EXPECT_FALSE(late.seen.empty());
}

TEST(TimerDelay, FiresOneTickAfterTheTimeIsUsedUp) {
    TestContext tc;
    int fired = 0;
    TimerDelay delay(
        1.0f, [&] { ++fired; }, true);
    EXPECT_FALSE(delay.IsStart());
    delay.StartDelay();
    std::vector<float> left{delay.LeftTime()};
    // A tick checks for zero before it subtracts. Four ticks of 0.25 bring 1.0 down to 0.0 without
    // firing, and the fifth finds nothing left and fires. Steps of 0.25 are exact in binary, so
    // the list can be compared for equality.
    for (int tick = 1; tick <= 4; ++tick) {
        Timer::OnUpdate(0.25f);
        left.push_back(delay.LeftTime());
        EXPECT_EQ(fired, 0) << "tick " << tick;
    }
    EXPECT_EQ(left, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    Timer::OnUpdate(0.25f);
    EXPECT_EQ(fired, 1) << "fires on the fifth tick";
    EXPECT_FALSE(delay.IsStart());
    EXPECT_EQ(Timer::Update().Count(), 1u) << "unsubscribed after firing";
    Timer::OnUpdate(0.25f);
    EXPECT_EQ(fired, 1);

    delay.StartDelay();  // an idle delay counts the full time anew
    EXPECT_FLOAT_EQ(delay.LeftTime(), 1.0f);
}

TEST(TimerDelay, NegativeOrZeroDelayFiresOnFirstTickAndDoubleStartSubscribesOnce) {
    TestContext tc;
    // A negative delay is clamped to 0, so both values fire on the first tick. The false argument
    // puts the delay on the fixed-step channel, which is why that channel is ticked here.
    for (float d : {-3.0f, 0.0f}) {
        int fired = 0;
        TimerDelay delay(
            d, [&] { ++fired; }, false);
        EXPECT_EQ(delay.DelayTime(), 0.0f);
        delay.StartDelay();
        Timer::OnFixedStep(0.02f);
        EXPECT_EQ(fired, 1) << "delay " << d;
    }

    int fired = 0;
    TimerDelay delay(0.5f, [&] { ++fired; });
    delay.StartDelay();
    Timer::OnUpdate(0.25f);
    delay.StartDelay();  // no restart, no second subscription
    EXPECT_FLOAT_EQ(delay.LeftTime(), 0.25f);
    // The default handler and a single subscription make 2; a second subscription would make 3.
    EXPECT_EQ(Timer::Update().Count(), 2u);
    // The first of these ticks uses up the remaining 0.25 and the second fires.
    Timer::OnUpdate(0.25f);
    Timer::OnUpdate(0.25f);
    EXPECT_EQ(fired, 1);
}

TEST(TimerDelay, RestartingFromItsOwnCallbackIsUndone) {
    TestContext tc;
    int fired = 0;
    // Declared before it is filled, so that the callback can capture it by reference and reach its
    // own delay.
    std::unique_ptr<TimerDelay> delay;
    bool sawStarted = false;
    delay = std::make_unique<TimerDelay>(0.0f, [&] {
        ++fired;
        sawStarted = delay->IsStart();
        // The delay still counts as started here, and the stop that follows the callback ends it
        // anyway, so later ticks do not fire.
        delay->StartDelay();
    });
    delay->StartDelay();
    Timer::OnUpdate(0.1f);
    EXPECT_TRUE(sawStarted) << "still marked started during the callback";
    EXPECT_FALSE(delay->IsStart());
    Timer::OnUpdate(0.1f);
    Timer::OnUpdate(0.1f);
    EXPECT_EQ(fired, 1);

    int second = 0;
    delay = std::make_unique<TimerDelay>(0.0f, [&] {
        // Reset first clears the started state, so this StartDelay really does subscribe, unlike
        // the call in the first half.
        delay->Reset(0.0f, [&] { ++second; });
        delay->StartDelay();
    });
    delay->StartDelay();
    Timer::OnUpdate(0.1f);
    EXPECT_FALSE(delay->IsStart()) << "Reset + StartDelay inside the callback is undone by the Stop after it";
    Timer::OnUpdate(0.1f);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Timer::Update().Count(), 1u);
}

TEST(TimerDelay, ResetStopExecAndParams) {
    TestContext tc;
    int a = 0, b = 0;
    TimerDelay delay(0.0f, [&] { ++a; }, true, {std::any(7)});
    delay.StartDelay();
    // Reset stops the running delay, clamps -1 to 0 and replaces the callback and parameters, but
    // keeps the choice of channel.
    delay.Reset(-1.0f, [&] { ++b; }, {std::any(std::string("x"))});
    EXPECT_FALSE(delay.IsStart());
    EXPECT_EQ(delay.DelayTime(), 0.0f);
    EXPECT_TRUE(delay.UsesUpdate());
    ASSERT_EQ(delay.Params().size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(delay.Params()[0]), "x");
    Timer::OnUpdate(1.0f);
    EXPECT_EQ(a + b, 0) << "Reset does not restart";
    // Exec runs the callback at once, with no start and no tick.
    delay.Exec();
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(delay.IsStart());

    delay.StartDelay();
    delay.Stop();
    Timer::OnUpdate(1.0f);
    EXPECT_EQ(b, 1);
}

TEST(TimerDelay, StoppedByAnotherHandlerInTheSameTickDoesNotFire) {
    TestContext tc;
    int fired = 0;
    TimerDelay victim(0.0f, [&] { ++fired; });
    TimerDelay stopper(0.0f, [&] { victim.Stop(); });
    // The stopper must subscribe first so that it runs first. The victim's handler was already
    // part of this tick, so it has to notice by itself that it was stopped.
    stopper.StartDelay();
    victim.StartDelay();
    Timer::OnUpdate(0.1f);
    EXPECT_EQ(fired, 0);
}

TEST(TimerDelay, DestroyingStopsAndDetachingRunsOn) {
    TestContext tc;
    int fired = 0;
    {
        TimerDelay owned(0.0f, [&] { ++fired; });
        owned.StartDelay();
    }
    Timer::OnUpdate(0.1f);
    EXPECT_EQ(fired, 0) << "a destroyed delay never calls back";
    EXPECT_EQ(Timer::Update().Count(), 1u);

    {
        // The object goes out of scope while its delay is still pending. The first tick uses up
        // the 0.1, the second fires, and the delay then leaves the channel without an owner.
        TimerDelay detached(0.1f, [&] { ++fired; });
        detached.StartDelay();
        detached.Detach();
    }
    Timer::OnUpdate(0.1f);
    Timer::OnUpdate(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Timer::Update().Count(), 1u);
}

TEST(TimerDriver, PerFrameChannelIgnoresTimeScaleAndFixedChannelStops) {
    TestContext tc;
    NorkCore::TimerDriver driver(tc.context());
    int frameFired = 0, fixedFired = 0;
    TimerDelay perFrame(
        0.5f, [&] { ++frameFired; }, true);
    TimerDelay fixed(
        0.5f, [&] { ++fixedFired; }, false);
    perFrame.StartDelay();
    fixed.StartDelay();

    engine::Time::SetTimeScale(0.0f);
    // 0.6 seconds covers the 0.5 delay plus the extra tick on which it fires, with some margin.
    tc.Simulate(0.6);
    EXPECT_EQ(frameFired, 1) << "the per-frame channel runs on unscaled time";
    EXPECT_EQ(fixedFired, 0) << "no fixed steps at time scale 0";
    EXPECT_FLOAT_EQ(fixed.LeftTime(), 0.5f);

    engine::Time::SetTimeScale(1.0f);
    // In steps of 0.02, a delay of 0.5 takes about 25 steps plus one to fire, which fits into the
    // roughly 30 steps of 0.6 seconds.
    tc.Simulate(0.6);
    EXPECT_EQ(fixedFired, 1);

    float lastFixed = 0.0f, lastFrame = 0.0f;
    Timer::AddFixedStepEvent([&](float t) { lastFixed = t; });
    Timer::AddUpdateEvent([&](float t) { lastFrame = t; });
    // At half speed the fixed channel still reports its full step of 0.02 and the per-frame
    // channel the unscaled frame time, so neither value is halved.
    engine::Time::SetTimeScale(0.5f);
    tc.Frames(3);
    EXPECT_FLOAT_EQ(lastFixed, 0.02f);
    EXPECT_FLOAT_EQ(lastFrame, static_cast<float>(TestContext::kFrameSeconds));
}
