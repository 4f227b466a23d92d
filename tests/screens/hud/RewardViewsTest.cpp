#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/reward/IReward.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageTestContext.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/hud/RewardProgress.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/hud/UIGoldDoubleHit.h"

namespace {

// Worth exactly one, so Collect(n) raises the count by n.
struct Coin : IReward {
    int GetCount() override { return 1; }
    engine::Vector3 GetPosition() override { return {}; }
};

class RewardViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
    }
    /// A panel made from its shipped template, registered as the canvas would.
    template <typename T>
    T& Panel(const char* path) {
        engine::GameObject* go = s.ctx.Spawn(path);
        T* panel = go->GetComponent<T>();
        panel->Init(nullptr);
        return *panel;
    }
    // The coin lives on the stack and is passed n times, so nothing may hold on to it after
    // Collect returns.
    void Collect(int n) {
        Coin coin;
        for (int i = 0; i < n; ++i) RewardManager::GetInstance().AddReward(coin);
    }
    StageTestContext s;
};

}  // namespace

// The fraction is cut, not rounded: 13 of 40 is 32.5 and gives 32, 39 of 40 is 97.5 and gives 97.
// A requirement of 0 counts as met and gives 100.
TEST(RewardProgressText, PercentIsTheWholePartCappedAtAHundredInBothLanguages) {
    struct Case {
        int count, requirement, percent;
    } cases[] = {{0, 40, 0}, {13, 40, 32}, {39, 40, 97}, {40, 40, 100}, {55, 40, 100}, {3, 0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(RewardProgress::Percent(c.count, c.requirement), c.percent)
            << c.count << "/" << c.requirement;
    TestContext t;
    auto& loc = engine::Localization::Instance();
    loc.SetCurrentLanguage(engine::Localization::kEnglish);
    EXPECT_EQ(RewardProgress::ProgressText(32), "coin collected:32%");
    loc.SetCurrentLanguage(engine::Localization::kChinese);
    EXPECT_EQ(RewardProgress::ProgressText(32), "已收集金币:32%");
}

TEST_F(RewardViewsTest, TheBarFillsToTheRequirementGlowsOnceAndFadesAtThePass) {
    // The texts compared below are the English ones, so the language is fixed before the panel is
    // made.
    engine::Localization::Instance().SetCurrentLanguage(engine::Localization::kEnglish);
    RewardProgress& bar = Panel<RewardProgress>("UI/RewardProgress");
    PlayManager::GetInstance().StartGame(1);
    s.ctx.Frames(5);
    const int target = PlayManager::GetInstance().GetPassRewardCount();
    // With a target of 1, the first Collect would add nothing and the step just short of the goal
    // would not be tested.
    ASSERT_GT(target, 1);
    EXPECT_EQ(bar.rectTransform()->anchoredPosition(), engine::Vector2(0, RewardProgress::kPlayY));
    EXPECT_EQ(bar.CoinProgress->text(), "coin collected:0%");
    Collect(target - 1);
    // The slider is given 0.3 s to reach its value, while the text and the glow are checked below
    // without running a frame.
    s.ctx.Simulate(0.3);
    EXPECT_FLOAT_EQ(bar.CoinSlider->value(), static_cast<float>(target - 1));
    EXPECT_FALSE(bar.IsGlowing());
    Collect(1);
    EXPECT_EQ(bar.CoinProgress->text(), "coin collected:100%");
    EXPECT_TRUE(bar.IsGlowing());
    // Two coins beyond the target: the coin text keeps the real count, while the percentage and
    // the slider stop at the requirement.
    Collect(2);
    EXPECT_EQ(bar.CoinText->text(), std::to_string(target + 2));
    EXPECT_EQ(bar.CoinProgress->text(), "coin collected:100%");
    s.ctx.Simulate(0.3);
    EXPECT_FLOAT_EQ(bar.CoinSlider->value(), static_cast<float>(target)) << "capped at the requirement";
    EXPECT_TRUE(StageManager::GetInstance().GateShown());

    PlayManager::GetInstance().LevelPassEvent.Invoke(1);
    s.ctx.Simulate(0.6);  // on real time, while the pass holds the game at 0
    EXPECT_FLOAT_EQ(bar.canvasGroup->alpha(), 0);
    EXPECT_FALSE(bar.IsGlowing());
}

TEST_F(RewardViewsTest, TheComboDisplayShowsTheManagersComboFromTheSecondStarAndTheBestWhenReached) {
    engine::GameObject& go = s.ctx.CreateObject("combo");
    s.ctx.CreateObject("Text", {}, &s.ctx.CreateObject("Double", {}, &go.transform()).transform())
        .AddComponent<engine::ui::Text>();
    s.ctx.CreateObject("Text", {}, &s.ctx.CreateObject("MaxDouble", {}, &go.transform()).transform())
        .AddComponent<engine::ui::Text>();
    UIGoldDoubleHit& combo = go.AddComponent<UIGoldDoubleHit>();
    auto shown = [&](const char* part) { return go.transform().Find(part)->gameObject().activeSelf(); };
    EXPECT_FALSE(shown("Double"));
    EXPECT_FALSE(shown("MaxDouble"));

    Collect(1);
    EXPECT_FALSE(shown("Double")) << "a single star shows no combo";
    EXPECT_FALSE(shown("MaxDouble"));
    s.ctx.Simulate(2.9);
    Collect(1);
    EXPECT_TRUE(shown("Double"));
    EXPECT_TRUE(shown("MaxDouble"));
    EXPECT_EQ(combo.doubleText->text(), "2");
    EXPECT_EQ(combo.maxDoubleText->text(), "2");
    s.ctx.Simulate(3.05);
    EXPECT_FALSE(shown("Double")) << "the combo broke";
    EXPECT_FALSE(shown("MaxDouble"));

    // A new combo shows the best again only once it has caught up with it.
    Collect(1);
    EXPECT_EQ(combo.doubleText->text(), "1");
    EXPECT_FALSE(shown("MaxDouble"));
    Collect(1);
    EXPECT_TRUE(shown("MaxDouble"));
    EXPECT_EQ(combo.maxDoubleText->text(), "2");
    Collect(1);
    EXPECT_EQ(combo.doubleText->text(), "3");
    EXPECT_EQ(combo.maxDoubleText->text(), "3");

    PlayManager::GetInstance().StartGame(1);
    s.ctx.Frames(2);
    PlayManager::GetInstance().LeaveGame();
    EXPECT_FALSE(shown("Double")) << "leaving the level hides both";
    EXPECT_FALSE(shown("MaxDouble"));
}

TEST_F(RewardViewsTest, AFlyInLaunchesACoinEveryTwoHundredthsAndCompletesBeforeTheLastCoinsCallback) {
    SpawnCoin& panel = Panel<SpawnCoin>("UI/SpawnCoin");
    // The numbers below rest on ten coins: the frame limits, the 11 calls and the index of the
    // completion.
    ASSERT_EQ(panel.CoinCount(), 10u);
    // Both callbacks capture calls and perCoin by reference, so the fly-in has to finish while
    // this test is still running.
    std::vector<std::string> calls;
    int perCoin = 0;
    SpawnCoin::Spawn(
        {100, 200}, {500, 900, 0}, [&] { calls.push_back("complete"); },
        [&] { calls.push_back("coin " + std::to_string(++perCoin)); });
    engine::Time::SetTimeScale(0);  // the fly-in runs on real time
    // The burst and its 0.1 s delay, then the first launch.
    for (int i = 0; i < 30 && panel.PendingCount() == 0; ++i) s.ctx.Frames(1);
    ASSERT_GT(panel.PendingCount(), 0u);
    // Ten coins, one every 0.02 s: all launched after about 0.2 s (12 frames), none at once.
    int frames = 0;
    // The largest fall in waiting coins over one frame, which would reveal a batch launched
    // together.
    std::size_t most = 0;
    for (std::size_t before = panel.PendingCount(); panel.PendingCount() > 0 && frames < 60; ++frames) {
        s.ctx.Frames(1);
        most = std::max(most, before - panel.PendingCount());
        before = panel.PendingCount();
    }
    // Ten launches 0.02 s apart take 0.18 to 0.2 s, or about 11 to 12 frames of 1/60 s; the limits
    // leave a little slack on both sides.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 14);
    EXPECT_LE(most, 2u) << "at most two launches in one 1/60 s frame";
    s.ctx.Simulate(1.5);
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
    // Nine coin callbacks fill indexes 0 to 8, so the completion comes after the ninth coin and
    // just ahead of the tenth.
    EXPECT_EQ(calls[9], "complete");
    EXPECT_EQ(calls[10], "coin 10");
    EXPECT_EQ(panel.transform().position(), engine::Vector3::zero());
}
