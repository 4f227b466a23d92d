#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/Checked.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.1;  // coarse frames keep the arithmetic readable

struct TweenTest : ::testing::Test {
    Context ctx;
    float value = 0.0f;

    // The lambdas capture the fixture, so the tween works on the member itself and a test may
    // change it in between. The returned pointer may be dropped: the tween runs on without it.
    std::shared_ptr<Tweener<float>> Value(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                 duration);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.Step(kFrame);
    }
};

TEST_F(TweenTest, GameTimeTweenFreezesAtTimeScaleZeroWhileUnscaledOneRuns) {
    float mask = 0.0f;
    Value(1.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time; the one above stays on game time.
    Tweens::To<float>([&] { return mask; }, [&](const float& v) { mask = v; }, 1.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(mask, 0.4f, 1e-4f);  // started in the first frame, then 0.2 s of real time
    // Elapsed time reaches 0.5 s, the whole duration, so the value is exactly the end value.
    Frames(3);
    EXPECT_FLOAT_EQ(mask, 1.0f);
    Time::SetTimeScale(1.0f);
    // Two frames give the full 0.2, so the start frame was already spent while game time stood
    // still.
    Frames(2);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsThenReadsStartValueWhenItBegins) {
    bool done = false;
    Value(10.0f, 0.4f)->SetEase(Ease::Linear)->SetDelay(0.3f)->OnComplete([&] { done = true; });
    ctx.Step(kFrame);  // start frame
    // These use up 0.2 s of the 0.3 s delay, and the frame after the change below uses up the
    // rest.
    Frames(2);
    value = 2.0f;  // changed during the delay: becomes the start value
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // 0.2 s of 0.4 s is half way from 2 to 10: 2 + 8 * 0.5 = 6. Had the start value been read at
    // creation, it would be 5.
    Frames(2);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, YoyoLoopsAlternateAndEndlessLoopNeverCompletes) {
    int steps = 0;
    bool done = false;
    Value(1.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Yoyo)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { done = true; });
    // The start frame is kept out of the list, so seen[i] is the value after (i + 1) * 0.1 s.
    ctx.Step(kFrame);
    std::vector<float> seen;
    for (int i = 0; i < 15; ++i) {
        ctx.Step(kFrame);
        seen.push_back(value);
    }
    EXPECT_NEAR(seen[4], 1.0f, 1e-4f);   // end of cycle 1
    EXPECT_NEAR(seen[6], 0.6f, 1e-4f);   // going back
    EXPECT_NEAR(seen[9], 0.0f, 1e-4f);   // end of cycle 2
    EXPECT_NEAR(seen[14], 1.0f, 1e-4f);  // three cycles end on the end value
    // The step callback fires for the last cycle too, next to OnComplete.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);

    float glow = 0.0f;
    bool glowDone = false;
    auto flash = Tweens::To<float>([&] { return glow; }, [&](const float& v) { glow = v; }, 1.0f, 0.2f)
                     ->SetLoops(-1, LoopType::Yoyo)
                     ->OnComplete([&] { glowDone = true; });
    // 49 frames of progress are 4.9 s, over 24 cycles of 0.2 s, and the tween still plays because
    // a loop count of -1 has no last cycle.
    Frames(50);
    EXPECT_TRUE(flash->IsPlaying());
    EXPECT_FALSE(glowDone);
    flash->Kill();
    EXPECT_FALSE(flash->IsActive());
    // Zero also shows that the finished three-cycle tween left the manager by itself.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsWithOrWithoutCompleting) {
    int target = 0;
    bool completed = false;
    // The target is only a key here: its address groups tweens for IsTweening and Kill, and the
    // int is not animated.
    Value(1.0f, 1.0f)->SetTarget(&target)->OnComplete([&] { completed = true; });
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(&target));
    // The result is the number of tweens killed. Without the second argument the value stays where
    // it is and OnComplete is not called.
    EXPECT_EQ(Tweens::Kill(&target), 1);
    const float frozen = value;
    Frames(3);
    EXPECT_FLOAT_EQ(value, frozen);
    EXPECT_FALSE(completed);

    Value(5.0f, 1.0f)->SetTarget(&target)->OnComplete([&] { completed = true; });
    Frames(1);
    // With true the tween first jumps to its end value and calls OnComplete, although only its
    // start frame has run.
    EXPECT_EQ(Tweens::Kill(&target, true), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderAndCompleteFinishesAtOnce) {
    float scale = 0.5f, alpha = 1.0f;
    std::vector<std::string> log;
    auto grow = Tweens::To<float>([&] { return scale; }, [&](const float& v) { scale = v; }, 1.0f, 0.2f);
    auto rise = Value(50.0f, 0.2f);
    auto fade = Tweens::To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 0.2f);
    auto seq =
        Tweens::MakeSequence()->Append(grow)->Join(rise)->AppendInterval(0.3f)->Append(fade)->AppendCallback(
            [&] { log.push_back("destroy"); });
    seq->SetUpdate(true);
    EXPECT_FLOAT_EQ(seq->Duration(), 0.7f);
    Time::SetTimeScale(0.0f);
    ctx.Step(kFrame);
    Frames(2);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FLOAT_EQ(value, 50.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"destroy"});
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(fade->IsActive());

    alpha = 1.0f;
    auto again =
        Tweens::MakeSequence()
            ->Append(Tweens::To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 1.0f))
            ->AppendCallback([&] { log.push_back("again"); });
    ctx.Step(kFrame);
    again->Complete();
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_EQ(testsupport::Last(log, "callbacks"), "again");
    EXPECT_FALSE(again->IsActive());
}

TEST_F(TweenTest, AutoKillOffKeepsTweenForRestart) {
    int cycles = 0;
    // With auto-kill off the tween outlives its completion, which Restart depends on.
    auto ring = Value(1.0f, 0.3f)->SetEase(Ease::Linear)->SetAutoKill(false)->OnComplete([&] { ++cycles; });
    ring->Pause();
    // A paused tween gains no time, however many frames pass.
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    ring->Play();
    Frames(4);
    EXPECT_EQ(cycles, 1);
    EXPECT_TRUE(ring->IsActive());
    // Cleared by hand so that the 1 checked below can only come from the second run.
    value = 0.0f;
    ring->Restart();
    // Three frames cover the 0.3 s, so a restart needs no extra start frame.
    Frames(3);
    EXPECT_EQ(cycles, 2);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TransformTweensEndWithTheirObjectAndFollowPaths) {
    GameObject& go = ctx.scene().CreateGameObject("coin");
    auto move = DOMove(go.transform(), {10, 0, 0}, 1.0f);
    Frames(2);
    ctx.scene().DestroyImmediate(&go);
    // The tween notices the missing object when it is next stepped, so a frame has to pass before
    // the check.
    Frames(1);
    EXPECT_FALSE(move->IsActive());

    GameObject& star = ctx.scene().CreateGameObject("star");
    bool arrived = false;
    // Time is spread over the length of the path, 3 + 4 = 7 units in 0.7 s, or one unit a frame.
    // With equal time for each leg, x would be only about 2.57 after three frames.
    DOPath(star.transform(), {{3, 0, 0}, {3, 4, 0}}, 0.7f, PathType::Linear, 10)
        ->SetEase(Ease::Linear)
        ->OnComplete([&] { arrived = true; });
    ctx.Step(kFrame);
    Frames(3);  // 3/7 of the 7-unit path: on the first leg at x = 3
    EXPECT_NEAR(star.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(star.transform().position().y, 0.0f, 1e-4f);
    Frames(4);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(star.transform().position().y, 4.0f, 1e-4f);
}

TEST(EaseTest, EveryCurveFollowsTheStandardEasingEquations) {
    // Reference values of the standard easing equations (Back overshoot 1.70158, elastic periods
    // 0.3 and 0.45, amplitude 1), worked out apart from this code.
    const float at[] = {0.2f, 0.4f, 0.5f, 0.55f, 0.85f};
    struct Case {
        Ease ease;
        std::array<float, 5> values;
    };
    // Each row lists the curve at the five points above, in that order. For InOutQuad, 0.2 gives 2
    // * 0.2² = 0.08 in the first half, and 0.55 gives 1 - 2 * 0.45² = 0.595 in the second.
    const Case cases[] = {
        {Ease::Linear, {0.200000f, 0.400000f, 0.500000f, 0.550000f, 0.850000f}},
        {Ease::InSine, {0.048943f, 0.190983f, 0.292893f, 0.350552f, 0.766555f}},
        {Ease::OutSine, {0.309017f, 0.587785f, 0.707107f, 0.760406f, 0.972370f}},
        {Ease::InOutSine, {0.095492f, 0.345492f, 0.500000f, 0.578217f, 0.945503f}},
        {Ease::InQuad, {0.040000f, 0.160000f, 0.250000f, 0.302500f, 0.722500f}},
        {Ease::OutQuad, {0.360000f, 0.640000f, 0.750000f, 0.797500f, 0.977500f}},
        {Ease::InOutQuad, {0.080000f, 0.320000f, 0.500000f, 0.595000f, 0.955000f}},
        {Ease::InCubic, {0.008000f, 0.064000f, 0.125000f, 0.166375f, 0.614125f}},
        {Ease::OutCubic, {0.488000f, 0.784000f, 0.875000f, 0.908875f, 0.996625f}},
        {Ease::InOutCubic, {0.032000f, 0.256000f, 0.500000f, 0.635500f, 0.986500f}},
        {Ease::InQuart, {0.001600f, 0.025600f, 0.062500f, 0.091506f, 0.522006f}},
        {Ease::OutQuart, {0.590400f, 0.870400f, 0.937500f, 0.958994f, 0.999494f}},
        {Ease::InOutQuart, {0.012800f, 0.204800f, 0.500000f, 0.671950f, 0.995950f}},
        {Ease::InQuint, {0.000320f, 0.010240f, 0.031250f, 0.050328f, 0.443705f}},
        {Ease::OutQuint, {0.672320f, 0.922240f, 0.968750f, 0.981547f, 0.999924f}},
        {Ease::InOutQuint, {0.005120f, 0.163840f, 0.500000f, 0.704755f, 0.998785f}},
        {Ease::InExpo, {0.003906f, 0.015625f, 0.031250f, 0.044194f, 0.353553f}},
        {Ease::OutExpo, {0.750000f, 0.937500f, 0.968750f, 0.977903f, 0.997238f}},
        {Ease::InOutExpo, {0.007812f, 0.125000f, 0.500000f, 0.750000f, 0.996094f}},
        {Ease::InCirc, {0.020204f, 0.083485f, 0.133975f, 0.164835f, 0.473217f}},
        {Ease::OutCirc, {0.600000f, 0.800000f, 0.866025f, 0.893029f, 0.988686f}},
        {Ease::InOutCirc, {0.041742f, 0.200000f, 0.500000f, 0.717945f, 0.976970f}},
        {Ease::InElastic, {-0.001953f, 0.015625f, -0.015625f, -0.044194f, -0.353553f}},
        {Ease::OutElastic, {1.125000f, 1.031250f, 1.015625f, 0.988951f, 0.998619f}},
        {Ease::InOutElastic, {-0.003906f, -0.117462f, 0.500000f, 0.956588f, 1.003671f}},
        {Ease::InBack, {-0.046451f, -0.099352f, -0.087698f, -0.065253f, 0.429716f}},
        {Ease::OutBack, {0.705802f, 1.029028f, 1.087697f, 1.098388f, 1.029168f}},
        {Ease::InOutBack, {-0.092556f, 0.089926f, 0.500000f, 0.740594f, 1.068240f}},
        {Ease::InBounce, {0.060000f, 0.227500f, 0.234375f, 0.181094f, 0.829844f}},
        {Ease::OutBounce, {0.302500f, 0.910000f, 0.765625f, 0.750156f, 0.945156f}},
        {Ease::InOutBounce, {0.113750f, 0.348750f, 0.500000f, 0.537813f, 0.965313f}},
    };
    for (const Case& c : cases) {
        std::string_view name = EaseName(c.ease);
        // The name must lead back to the same curve; a mismatch ends the test at once.
        ASSERT_EQ(EaseFromName(name), c.ease) << name;
        // Curves that overshoot in between, such as Back and Elastic, must still begin at 0 and
        // end at 1.
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-5f) << name;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(EaseValue(c.ease, at[i]), c.values[i], 1e-5f) << name << " at " << at[i];
    }
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    // Flash rises and falls: with three flashes it is back at 0 after two thirds.
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f / 3.0f - 1e-4f), 1.0f, 1e-3f);
    // Sampled just before the turning point, so the tolerance is wider than in the table.
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.0f / 3.0f - 1e-4f), 0.0f, 1e-3f);
}

}  // namespace
