// The revive and level-complete panels over the real ad facade and the channel's in-program
// network (4399 unless a case says otherwise), in the real game headless: a watched video
// revives or triples, a failed one ends the level or changes nothing, and a video closed early
// or never reported leaves the revive offer counting down again to the level end.
#include "core/reward/RewardManager.h"
#include "core/stage/StageManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameScreensFixture.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/levelend/RevivePanel.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/AdVideoPlayer.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

class LevelEndAds : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        if (HasFatalFailure()) return;
        complete = canvas->GetUiElement<LevelComplete>(17);
        revive = canvas->GetUiElement<RevivePanel>(18);
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(revive, nullptr);
        PlayerManager::GetInstance().SetIsNewPlay(false);
        AdSdkSettings::Current().videoLength = 2.0;
    }
    PlayManager& play() { return PlayManager::GetInstance(); }
    void StartLevel1WithCoins() {
        // A failed level brings up the attack hint on the start screen; the player closes it.
        if (auto* hint = canvas->GetUiElement(8)->transform().Find("Attack/Hint");
            hint && hint->gameObject().activeInHierarchy()) {
            EXPECT_EQ(Click("NewPlayer/Attack/Hint/Button"), "");
        }
        play().StartGame(1);
        ctx.Simulate(3.0);  // long enough for the network's first videos too
        ASSERT_EQ(play().GetState(), PlayManager::PlayState::Playing);
        RewardManager::GetInstance().rewardCount = 3;
    }
    void Die() {
        StageManager::GetInstance().GetSnake()->Die();
        ctx.Simulate(RevivePanel::kShowDelay + 0.2);
    }
    std::string Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path).reason;
    }
    void Tap(engine::ui::RectTransform* where) {
        ASSERT_NE(where, nullptr);
        engine::ui::UiSystem::Get().UpdateLayout();
        // UI rects are y up from the bottom; pointer positions are window pixels, y down.
        const engine::Vector2 c = where->ScreenCenter();
        const engine::Vector2 p{c.x, kH - c.y};
        engine::Input::Instance().PointerDown(0, p);
        ctx.Frames(1);
        engine::Input::Instance().PointerUp(0, p);
        ctx.Frames(1);
    }
    bool VideoOnScreen() { return ctx.scene().Find("AdVideo") != nullptr; }
    std::string TextAt(const char* path) {
        return revive->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    }

    LevelComplete* complete = nullptr;
    RevivePanel* revive = nullptr;
};

TEST_F(LevelEndAds, AWatchedVideoRevivesAndAFailedOneEndsTheLevel) {
    StartLevel1WithCoins();
    Die();
    ASSERT_TRUE(revive->Visible());
    EXPECT_EQ(Click("RevivePanel/ReviveButton"), "");
    ctx.Frames(2);
    EXPECT_TRUE(VideoOnScreen());
    ctx.Simulate(2.5);
    EXPECT_FALSE(VideoOnScreen());
    EXPECT_EQ(play().GetViveCount(), 1);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    EXPECT_FALSE(revive->Visible());
    EXPECT_EQ(NORKAdsManager::Instance().counts().at("7159").completed, 1);

    ctx.Simulate(2.0);  // the placement loads again
    AdSdkSettings::Current().failureRate = 1.0;
    Die();
    ASSERT_TRUE(revive->Visible());
    EXPECT_EQ(Click("RevivePanel/ReviveButton"), "");
    ctx.Simulate(2.0);
    EXPECT_EQ(play().GetViveCount(), 1);
    EXPECT_FALSE(revive->Visible());
    EXPECT_TRUE(complete->Visible()) << "the death form of the level end";
}

TEST_F(LevelEndAds, AVideoWithoutAResultLetsTheOfferRunOutToTheLevelEnd) {
    struct Case {
        const char* what;
        bool closeEarly;
        bool neverCallBack;
    };
    const Case cases[] = {{"closed early", true, false}, {"never reported", false, true}};
    for (const Case& c : cases) {
        AdSdkSettings::Current().neverCallBack = c.neverCallBack;
        StartLevel1WithCoins();
        Die();
        ASSERT_TRUE(revive->Visible()) << c.what;
        EXPECT_EQ(Click("RevivePanel/ReviveButton"), "");
        ctx.Simulate(0.5);
        if (c.closeEarly) {
            // Real taps: one on the revive button's place lands on the video's card (a click on
            // the ad), the next on the close button.
            Tap(dynamic_cast<engine::ui::RectTransform*>(revive->transform().Find("ReviveButton")));
            EXPECT_TRUE(AdVideoPlayer::Instance().playing());
            EXPECT_EQ(NORKAdsManager::Instance().counts().at("7159").shown, 1);
            Tap(dynamic_cast<engine::ui::RectTransform*>(
                ctx.scene().Find("AdVideo")->transform().Find("Close")));
        }
        ctx.Simulate(c.closeEarly ? 0.2 : 2.0);
        EXPECT_FALSE(VideoOnScreen()) << c.what;
        EXPECT_TRUE(revive->Visible()) << c.what << ": still offered while a result may come";
        ctx.Simulate(AdOffer::kNoAnswerGrace + 0.2);
        EXPECT_EQ(TextAt("CountDown"), "3") << c.what << ": counting again";
        ctx.Simulate(3.2);
        EXPECT_FALSE(revive->Visible()) << c.what;
        EXPECT_TRUE(complete->Visible()) << c.what;
        EXPECT_EQ(play().GetViveCount(), 0);
        play().LeaveGame();
        complete->SetVisibleFlag(false);
        ctx.Simulate(1.0);
    }
}

TEST_F(LevelEndAds, AWatchedVideoTriplesTheLevelRewardAndAFailedOneChangesNothing) {
    StartLevel1WithCoins();
    const int coins = PlayerManager::GetInstance().GetCoinCount();
    const int award =
        Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", 1)->coin_award;
    play().LevelPassTest();
    ctx.Simulate(3.5);
    ASSERT_TRUE(complete->Visible());
    AdSdkSettings::Current().failureRate = 1.0;
    EXPECT_EQ(Click("LevelComplete/VideoCollect"), "");
    ctx.Simulate(2.0);
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), coins);
    EXPECT_EQ(NORKAdsManager::Instance().counts().at("7160").failed, 1);

    ctx.Simulate(1.5);  // loaded again
    AdSdkSettings::Current().failureRate = 0.0;
    EXPECT_EQ(Click("LevelComplete/VideoCollect"), "") << "the panel stays usable";
    ctx.Simulate(1.0);
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), coins) << "nothing before the video ends";
    ctx.Simulate(1.5);
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), coins + 3 * award);
    EXPECT_EQ(NORKAdsManager::Instance().counts().at("7160").completed, 1);
}

/// The same game on the google channel: the engine vendor's network, one readiness for all.
class LevelEndAdsGoogle : public LevelEndAds {
protected:
    void SetUp() override {
        platform = AppPlatFrom::google;
        LevelEndAds::SetUp();
    }
};

TEST_F(LevelEndAdsGoogle, BothPanelsShareTheEmptyPlacementAndItsReadiness) {
    StartLevel1WithCoins();
    Die();
    ASSERT_TRUE(revive->Visible());
    EXPECT_EQ(Click("RevivePanel/ReviveButton"), "");
    ctx.Simulate(2.5);
    EXPECT_EQ(play().GetViveCount(), 1);
    const auto& counts = NORKAdsManager::Instance().counts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, "");
    EXPECT_EQ(counts.begin()->second.completed, 1);
    // The revive used the one video: the level end right after it offers none.
    play().LevelPassTest();
    EXPECT_FALSE(complete->transform().Find("VideoCollect")->gameObject().activeSelf());
}

}  // namespace
