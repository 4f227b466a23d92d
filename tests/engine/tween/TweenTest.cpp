#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.1;  // coarse frames keep the arithmetic readable

struct TweenTest : ::testing::Test {
    Context ctx;
    float value = 0.0f;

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
    Tweens::To<float>([&] { return mask; }, [&](const float& v) { mask = v; }, 1.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(mask, 0.4f, 1e-4f);  // started in the first frame, then 0.2 s of real time
    Frames(3);
    EXPECT_FLOAT_EQ(mask, 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsThenReadsStartValueWhenItBegins) {
    bool done = false;
    Value(10.0f, 0.4f)->SetEase(Ease::Linear)->SetDelay(0.3f)->OnComplete([&] { done = true; });
    ctx.Step(kFrame);  // start frame
    Frames(2);
    value = 2.0f;  // changed during the delay: becomes the start value
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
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
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);

    float glow = 0.0f;
    bool glowDone = false;
    auto flash = Tweens::To<float>([&] { return glow; }, [&](const float& v) { glow = v; }, 1.0f, 0.2f)
                     ->SetLoops(-1, LoopType::Yoyo)
                     ->OnComplete([&] { glowDone = true; });
    Frames(50);
    EXPECT_TRUE(flash->IsPlaying());
    EXPECT_FALSE(glowDone);
    flash->Kill();
    EXPECT_FALSE(flash->IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsWithOrWithoutCompleting) {
    int target = 0;
    bool completed = false;
    Value(1.0f, 1.0f)->SetTarget(&target)->OnComplete([&] { completed = true; });
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(&target));
    EXPECT_EQ(Tweens::Kill(&target), 1);
    const float frozen = value;
    Frames(3);
    EXPECT_FLOAT_EQ(value, frozen);
    EXPECT_FALSE(completed);

    Value(5.0f, 1.0f)->SetTarget(&target)->OnComplete([&] { completed = true; });
    Frames(1);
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
    EXPECT_EQ(log.back(), "again");
    EXPECT_FALSE(again->IsActive());
}

TEST_F(TweenTest, AutoKillOffKeepsTweenForRestart) {
    int cycles = 0;
    auto ring = Value(1.0f, 0.3f)->SetEase(Ease::Linear)->SetAutoKill(false)->OnComplete([&] { ++cycles; });
    ring->Pause();
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    ring->Play();
    Frames(4);
    EXPECT_EQ(cycles, 1);
    EXPECT_TRUE(ring->IsActive());
    value = 0.0f;
    ring->Restart();
    Frames(3);
    EXPECT_EQ(cycles, 2);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TransformTweensEndWithTheirObjectAndFollowPaths) {
    GameObject& go = ctx.scene().CreateGameObject("coin");
    auto move = DOMove(go.transform(), {10, 0, 0}, 1.0f);
    Frames(2);
    ctx.scene().DestroyImmediate(&go);
    Frames(1);
    EXPECT_FALSE(move->IsActive());

    GameObject& star = ctx.scene().CreateGameObject("star");
    bool arrived = false;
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

TEST(EaseTest, NamedCurvesHitTheirEndsAndShapes) {
    struct Case {
        const char* name;
        float atHalf;
    };
    const Case cases[] = {{"Linear", 0.5f},       {"InQuad", 0.25f},      {"OutQuad", 0.75f},
                          {"InCubic", 0.125f},    {"InCirc", 0.1339746f}, {"InBack", -0.0876975f},
                          {"OutBack", 1.0876975f}};
    for (const auto& c : cases) {
        auto e = EaseFromName(c.name);
        ASSERT_TRUE(e.has_value()) << c.name;
        EXPECT_NEAR(EaseValue(*e, 0.0f), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(EaseValue(*e, 1.0f), 1.0f, 1e-5f) << c.name;
        EXPECT_NEAR(EaseValue(*e, 0.5f), c.atHalf, 1e-5f) << c.name;
        EXPECT_EQ(EaseName(*e), c.name);
    }
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    // Flash rises and falls: with three flashes it is back at 0 after two thirds.
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f / 3.0f - 1e-4f), 1.0f, 1e-3f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.0f / 3.0f - 1e-4f), 0.0f, 1e-3f);
}

}  // namespace
