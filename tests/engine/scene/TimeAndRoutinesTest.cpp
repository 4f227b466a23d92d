#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Ref.h"
#include "support/TestContext.h"

using engine::Routine;
using engine::Time;
using scene_test::Recorder;
using Journal = std::vector<std::string>;

TEST(FixedStep, CountFollowsGameTime) {
    struct Phase {
        float scale;
        int frames;
    };
    struct Case {
        std::vector<Phase> phases;
        long fixedSteps;
    };
    // 60 frames of 1/60 s = 1 s real time; the fixed step is 0.02 s of game time.
    using P = Phase;
    // Each frame adds scale/60 s of game time. For the mixed case that is 0.5 s + 0 s + 1 s = 1.5
    // s, and 1.5 / 0.02 = 75 steps.
    const Case cases[] = {
        {{P{1.0f, 60}}, 50},
        {{P{0.5f, 60}}, 25},
        {{P{2.0f, 60}}, 100},
        {{P{0.0f, 120}}, 0},
        {{P{1.0f, 30}, P{0.0f, 30}, P{2.0f, 30}}, 75},
        {{P{0.0f, 30}, P{1.0f, 60}}, 50},
    };
    for (const auto& c : cases) {
        // Declared before the context so that it is destroyed after it; the recorder keeps a
        // pointer to it.
        std::vector<std::string> journal;
        TestContext t;
        auto& r = t.CreateWith<Recorder>("r", &journal, false);
        std::string label;
        for (const auto& p : c.phases) {
            Time::SetTimeScale(p.scale);
            t.Frames(p.frames);
            label += std::to_string(p.scale) + "x" + std::to_string(p.frames) + " ";
        }
        // The clock's own count and the callbacks that reached the component must agree.
        EXPECT_EQ(t.time().fixedStepCount, c.fixedSteps) << label;
        EXPECT_EQ(r.fixedUpdates, c.fixedSteps) << label;
    }
}

TEST(FixedStep, ClocksAtTimeScaleZero) {
    TestContext t;
    float fixedDelta = -1;
    // During a fixed step deltaTime reads as the step length, 0.02, and not as the frame's 1/60.
    // The initial -1 would remain if the hook never ran.
    t.context().AddFrameHook(engine::FramePhase::FixedStep, 0, [&] { fixedDelta = Time::deltaTime(); });
    t.Simulate(1.0);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    const float gameTime = Time::time();
    t.Simulate(2.0);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    // Real time counts both runs, 1 s + 2 s, while game time kept its value from the first.
    EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-4f);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

namespace {

// The done fields hold the frame in which a wait ended; -1 means it is still waiting.
class Waiter : public engine::Component {
public:
    Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        secondsDone = Time::frameCount();
    }
    Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        realtimeDone = Time::frameCount();
    }
    // Has no end of its own, so it runs until something stops it.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    long secondsDone = -1;
    long realtimeDone = -1;
    int ticks = 0;
};

}  // namespace

TEST(Routines, ScaledWaitsStallAtTimeScaleZeroWhileRealTimeGoesOn) {
    TestContext t;
    auto& w = t.CreateWith<Waiter>("w");
    Time::SetTimeScale(0.0f);
    w.StartCoroutine(w.Seconds(1.0f));
    w.StartCoroutine(w.Realtime(1.0f));
    w.StartCoroutine(w.Ticker());
    // 59 frames are about 0.983 s, just short of the wait; the 60th completes it.
    t.Frames(59);
    EXPECT_EQ(w.realtimeDone, -1);
    t.Frames(1);
    EXPECT_EQ(w.realtimeDone, 60);
    t.Simulate(3.0);
    EXPECT_EQ(w.secondsDone, -1);
    // One tick comes from StartCoroutine, which runs the body up to its first co_await, then one
    // from each of the 60 + 180 frames.
    EXPECT_EQ(w.ticks, 1 + 240);  // next-frame routines go on at time scale 0

    // The scaled wait gained nothing during the stall, so it still needs its full second: 240 + 60
    // = 300.
    Time::SetTimeScale(1.0f);
    t.Frames(59);
    EXPECT_EQ(w.secondsDone, -1);
    t.Frames(1);
    EXPECT_EQ(w.secondsDone, 300);
}

TEST(Routines, StopWithTheirComponent) {
    TestContext t;
    auto& w = t.CreateWith<Waiter>("w");
    auto& other = t.CreateWith<Waiter>("other");
    engine::Ref<Waiter> ref(&w);
    w.StartCoroutine(w.Ticker());
    w.StartCoroutine(w.Seconds(10.0f));
    auto handle = other.StartCoroutine(other.Ticker());
    t.Frames(2);
    EXPECT_EQ(w.ticks, 3);
    // Two routines of w and one of other.
    EXPECT_EQ(t.context().routines().RunningCount(), 3u);

    t.scene().Destroy(&w.gameObject());
    t.Frames(1);  // the destroy lands at the end of this frame, after the routine ran
    // Asked through the Ref because w itself must not be touched once its object is destroyed.
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.context().routines().RunningCount(), 1u);
    EXPECT_TRUE(handle.IsRunning());

    other.gameObject().SetActive(false);  // deactivation stops routines too
    EXPECT_FALSE(handle.IsRunning());
    const int ticks = other.ticks;
    t.Frames(2);
    EXPECT_EQ(other.ticks, ticks);
}

TEST(Routines, EachDeactivationStopsTheRoutinesStartedSinceTheLast) {
    // A pooled object is parked and handed out again many times; the routines of every round,
    // an awaited one included, must stop when it is parked, and a parked object costs nothing.
    TestContext t;
    auto& w = t.CreateWith<Waiter>("w");
    auto& idle = t.CreateWith<Waiter>("idle");
    for (int round = 0; round < 3; ++round) {
        auto ticker = w.StartCoroutine(w.Ticker());
        auto waiting = w.StartCoroutine(w.Seconds(10.0f));
        t.Frames(1);
        ASSERT_TRUE(ticker.IsRunning() && waiting.IsRunning()) << "round " << round;
        idle.gameObject().SetActive(false);
        idle.gameObject().SetActive(true);
        EXPECT_TRUE(ticker.IsRunning()) << "another object's deactivation stopped it";
        w.gameObject().SetActive(false);
        EXPECT_FALSE(ticker.IsRunning()) << "round " << round;
        EXPECT_FALSE(waiting.IsRunning()) << "round " << round;
        w.gameObject().SetActive(true);
    }
    EXPECT_EQ(t.context().routines().RunningCount(), 0u);
}

TEST(Routines, RefusedOnAnInactiveObject) {
    TestContext t;
    auto& w = t.CreateWith<Waiter>("w");
    w.gameObject().SetActive(false);
    // The refusal is a false handle plus one logged error, and the body does not run even up to
    // its first co_await.
    EXPECT_FALSE(w.StartCoroutine(w.Ticker()));
    EXPECT_EQ(w.ticks, 0);
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
    w.gameObject().SetActive(true);
    EXPECT_TRUE(w.StartCoroutine(w.Ticker()));
    EXPECT_EQ(w.ticks, 1);
}

namespace {

class Phases : public engine::Component {
public:
    explicit Phases(Journal* j) : journal(j) {}
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    Routine Run() {
        co_await engine::NextFrame{};
        journal->push_back("routine next frame");
        co_await engine::WaitForEndOfFrame{};
        journal->push_back("routine end of frame");
    }
    Journal* journal;
};

}  // namespace

TEST(Routines, ResumeBetweenUpdateAndLateUpdateAndAtTheEndOfFrame) {
    Journal journal;
    TestContext t;
    using engine::FramePhase;
    t.context().AddFrameHook(FramePhase::Update, 0, [&] { journal.push_back("Update hook"); });
    t.context().AddFrameHook(FramePhase::Render, 0, [&] { journal.push_back("Render hook"); });
    t.context().AddFrameHook(FramePhase::EndOfFrame, 0, [&] { journal.push_back("EndOfFrame hook"); });
    auto& p = t.CreateWith<Phases>("p", &journal);
    // Started outside a frame, the routine stops at NextFrame without writing anything. The single
    // frame below then carries it through both waits, so each entry shows where in the frame that
    // wait resumes.
    p.StartCoroutine(p.Run());
    t.Frames(1);
    EXPECT_EQ(journal, (Journal{"Update", "Update hook", "routine next frame", "LateUpdate", "Render hook",
                                "routine end of frame", "EndOfFrame hook"}));
}
