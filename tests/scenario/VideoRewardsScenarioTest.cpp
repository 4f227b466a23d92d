// Every panel that pays for a rewarded video, booted as the program boots, on each channel's
// in-program network with its real delays: in one run the panel's video is watched four times,
// answered late (after the player settled the offer another way), twice, on time and never. Each
// offer pays at most once, a late or repeated answer pays nothing more, a video without an answer
// leaves the panel usable, and analytics hears one start per video shown and one end per video
// answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "SimulatedClock.h"
#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameManager.h"
#include "engine/core/Context.h"
#include "engine/events/Connections.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"
#include "profile/DiamondVideos.h"
#include "profile/PlayerManager.h"
#include "profile/SignInCalendar.h"
#include "screens/diamonds/GetDiamondPanel.h"
#include "screens/income/UIGetCoins.h"
#include "screens/income/UIGetCoinsAds.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/levelend/RevivePanel.h"
#include "screens/signin/UISignIn.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/AdSdkSettings.h"
#include "slots/TriggerWin.h"
#include "snake/Snake.h"
#include "support/AnalyticsLog.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

constexpr double kVideo = 1.0;
/// A late answer: well after the grace time, and after a revive offer's second countdown.
constexpr double kLateDelay = 8.0;

enum class Timing { Late, Twice, OnTime, Never };
const char* Name(Timing t) {
    switch (t) {
        case Timing::Late:
            return "late";
        case Timing::Twice:
            return "twice";
        case Timing::OnTime:
            return "on time";
        case Timing::Never:
            return "never";
    }
    return "?";
}

/// The game booted on one channel, on a player past the tutorials with income waiting.
class Session {
public:
    explicit Session(const std::string& channel) {
        auto options =
            testsupport::SessionOptions(dir, testsupport::ReturningPlayer(R"({"Vigor": 400, "GameLevel": 4,
                                              "dailymoneyLastTime": "2026-01-01 11:00:00"})"));
        options.channel = channel;
        options.adSettings = {{"videoLength", std::to_string(kVideo)}};
        error = testsupport::BootSession(t, options);
        booted = error.empty();
        if (!booted) return;
        Step(2.0);  // the panels and the network's first videos
        _connections += PlayManager::GetInstance().ReviveEvent.Connect([this] { ++revives; });
    }

    void Step(double seconds) { t.Simulate(seconds); }
    std::string Click(const std::string& path) { return testsupport::ScriptClick(path); }
    NorkCore::UICanvas& Canvas() { return *GameManager::Instance()->gameApplication()->AppUiCanvas; }
    LevelComplete& Complete() { return *Canvas().GetUiElement<LevelComplete>(17); }
    RevivePanel& Revive() { return *Canvas().GetUiElement<RevivePanel>(18); }
    /// Moves the local clock on without playing the time.
    void Later(int seconds) {
        t.context().Service<loopsnake::SimulatedClock>().start += std::chrono::seconds(seconds);
        Step(0.1);
    }
    /// Back on the start screen, whatever the last offer left behind.
    void Home() {
        PlayManager& play = PlayManager::GetInstance();
        if (Complete().Visible()) {
            Click("LevelComplete/NormalCollect");
            Step(6.0);
        }
        if (play.GetState() != PlayManager::PlayState::Idle) {
            play.LeaveGame();
            Step(1.5);
        }
        // A level lost brings up the attack hint on the start screen; the player closes it.
        if (engine::Transform* hint = Canvas().GetUiElement(8)->transform().Find("Attack/Hint");
            hint && hint->gameObject().activeInHierarchy())
            Click("NewPlayer/Attack/Hint/Button");
    }
    /// Plays the current level from the start screen; the refusal, empty when it runs.
    std::string PlayLevel() {
        Home();
        if (std::string why = Click("StartGame/Play"); !why.empty()) return why;
        Step(3.0);
        return PlayManager::GetInstance().GetState() == PlayManager::PlayState::Playing ? "" : "no level";
    }
    /// Passes the running level and waits for the level end's entrance.
    std::string PassLevel(int grandProgress) {
        if (std::string why = PlayLevel(); !why.empty()) return why;
        PlayerManager& player = PlayerManager::GetInstance();
        player.ClearGrandProgress();
        player.AddGrandProgress(grandProgress);
        PlayManager::GetInstance().LevelPassTest();
        Step(3.5);
        return Complete().Visible() ? "" : "no level end";
    }
    void WaitReady(const std::string& placement) {
        for (int i = 0; i < 40 && !NORKAdsManager::Instance().GetAdIsReady(placement); ++i) Step(0.5);
    }

    testsupport::TempDir dir;
    TestContext t;
    bool booted = false;
    std::string error;
    int revives = 0;

private:
    engine::Connections _connections;
};

/// How a test plays one panel's offer.
struct PanelPlay {
    const char* name;
    const char* chuanShanJiaId;
    const char* id4399;
    const char* startEvent;
    const char* endEvent;
    /// Opens a new offer; the refusal, empty when it is open.
    std::function<std::string(Session&)> open;
    /// The video button, and a button that must not answer while the video's answer is awaited.
    const char* video;
    const char* locked;
    /// Settles the open offer without the video; the refusal, empty when it went through.
    std::function<std::string(Session&)> settle;
    /// The counter the video's reward adds to, and what the video adds, read at the offer.
    std::function<long long(Session&)> value;
    std::function<long long(Session&)> reward;
    /// Seconds from the answer until the reward is in the counter.
    double payDelay = 0.5;
};

UIGetCoins& Income(Session& s) {
    return *s.Canvas()
                .GetUiElement(1)
                ->transform()
                .Find("UIGetCoins")
                ->gameObject()
                .GetComponent<UIGetCoins>();
}

int BigAward() {
    return Tables::ModelManager::Instance()
        .getModel<Tables::level_awardModel>("level_award", PlayManager::GetInstance().GetCurrentLevelId())
        ->big_award_coin;
}

std::vector<PanelPlay> Panels() {
    auto coins = [](Session&) -> long long { return PlayerManager::GetInstance().GetCoinCount(); };
    return {
        {"income", "931457688", "7161", "点击每日三倍广告", "离开每日三倍广告",
         [](Session& s) {
             s.Later(11 * 60);  // past the ten minutes after an income video
             if (Income(s).coinsNum <= 0) s.Step(10.5);
             if (std::string why = s.Click("StartGame/UIGetCoins"); !why.empty()) return why;
             return std::string(UIGetCoinsAds::Instance()->Visible() ? "" : "collected without an offer");
         },
         "UIGetCoinsAds/Image/DouBleGetBtn", "UIGetCoinsAds/Image/GetBtn",
         [](Session& s) { return s.Click("UIGetCoinsAds/Back/X"); }, coins,
         [](Session& s) -> long long { return 3LL * Income(s).coinsNum; }},
        {"sign-in", "931457466", "7162", "点击7日奖励广告", "离开7日奖励广告",
         [](Session& s) {
             if (UISignIn::Instance()->Visible()) s.Click("UISignIn/Bg/X");  // open since the last gift
             for (int day = 0; day < 2; ++day) {
                 if (std::string why = s.Click("StartGame/SignBtn"); !why.empty()) return why;
                 if (UISignIn::Instance()->CollectableIndex() >= 0) return std::string();
                 s.Click("UISignIn/Bg/X");
                 s.Later(24 * 3600);
             }
             return std::string("nothing to collect");
         },
         "UISignIn/SignBg/BtnGround/Button (1)", "UISignIn/Bg/X",
         [](Session& s) { return s.Click("UISignIn/Bg/X"); },
         [](Session&) -> long long {
             const PlayerManager& p = PlayerManager::GetInstance();
             return p.GetCoinCount() + p.GetDiamondCount();
         },
         [](Session&) -> long long {
             const UISignIn& c = *UISignIn::Instance();
             return SignInCalendar::GiftOf(*SignInCalendar::Row(c.CollectableIndex()), 3, c.Multiplier())
                 .amount;
         }},
        {"free diamonds", "931457262", "7266", "点击领取钻石广告", "离开领取钻石广告",
         [](Session& s) {
             for (int day = 0; day < 2; ++day) {
                 if (std::string why = s.Click("TopItems/DiamondItem/Add"); !why.empty()) return why;
                 if (GetDiamondPanel::Instance()->endCount > 0) return std::string();
                 s.Click("GetDiamondPanel/CloseBtn/X");
                 s.Later(24 * 3600);
             }
             return std::string("no videos left");
         },
         "GetDiamondPanel/BG/Button", "GetDiamondPanel/CloseBtn/X",
         [](Session& s) { return s.Click("GetDiamondPanel/CloseBtn/X"); },
         [](Session&) -> long long { return PlayerManager::GetInstance().GetDiamondCount(); },
         [](Session&) -> long long { return DiamondVideos::kDiamondsPerVideo; }},
        {"level complete", "931457206", "7160", "点击通关三倍广告", "离开通关三倍广告",
         [](Session& s) { return s.PassLevel(0); }, "LevelComplete/VideoCollect",
         "LevelComplete/NormalCollect", [](Session& s) { return s.Click("LevelComplete/NormalCollect"); },
         coins, [](Session& s) -> long long { return 3LL * s.Complete().rewardCount; }},
        {"revive", "931457808", "7159", "点击复活广告", "离开复活广告",
         [](Session& s) {
             if (std::string why = s.PlayLevel(); !why.empty()) return why;
             RewardManager::GetInstance().rewardCount = 3;
             StageManager::GetInstance().GetSnake()->Die();
             s.Step(RevivePanel::kShowDelay + 0.2);
             return std::string(s.Revive().Visible() ? "" : "no revive offer");
         },
         "RevivePanel/ReviveButton", "RevivePanel/ReviveButton",
         [](Session& s) {
             s.Step(3.5);  // the offer counts down to the level end
             return std::string(s.Revive().Visible() ? "still offered" : "");
         },
         [](Session& s) -> long long { return s.revives; }, [](Session&) -> long long { return 1; }},
        {"slot machine", "931457123", "7163", "点击老虎机奖励广告", "离开老虎机奖励广告",
         [](Session& s) {
             // Back at a level end whose grand reward is still to collect, or a new one.
             auto* grand = s.Complete().transform().Find("GrandRewardButton");
             if (!s.Complete().Visible() || !grand->gameObject().activeSelf()) {
                 if (std::string why = s.PassLevel(80); !why.empty()) return why;
             }
             return s.Click("LevelComplete/GrandRewardButton");
         },
         "TriggerWin/StartBtn", "TriggerWin/BG/X", [](Session& s) { return s.Click("TriggerWin/BG/X"); },
         coins, [](Session&) -> long long { return 9LL * BigAward(); }, 14.0},
    };
}

PanelPlay PanelNamed(const std::string& name) {
    for (PanelPlay& p : Panels())
        if (p.name == name) return p;
    ADD_FAILURE() << "no panel " << name;
    return {};
}

/// The panel's four offers on each channel, one run per channel.
void PlayOnEveryChannel(const char* name) {
    const PanelPlay panel = PanelNamed(name);
    ASSERT_TRUE(panel.open) << name;
    const char* channels[] = {"m4399", "taptap", "google"};
    const Timing timings[] = {Timing::Late, Timing::Twice, Timing::OnTime, Timing::Never};
    for (const char* channel : channels) {
        Session s(channel);
        ASSERT_TRUE(s.booted) << s.error;
        const std::string placement =
            NORKAdsManager::Instance().PlacementId(panel.chuanShanJiaId, panel.id4399);
        int answered = 0;
        for (const Timing timing : timings) {
            const std::string what = std::string(panel.name) + " on " + channel + ", " + Name(timing);
            s.WaitReady(placement);
            const std::string opened = panel.open(s);
            ASSERT_EQ(opened, "") << what;
            const long long before = panel.value(s);
            const long long reward = panel.reward(s);
            ASSERT_GT(reward, 0) << what;
            ASSERT_EQ(s.Click(panel.video), "") << what;
            // Set while the video plays: the network's reports of the show itself come as
            // usual, the report of the video's end as the case has it.
            AdSdkSettings& ads = AdSdkSettings::Current();
            ads.callbackDelay = timing == Timing::Late ? kLateDelay : 0.1;
            ads.repeatCallBack = timing == Timing::Twice;
            ads.neverCallBack = timing == Timing::Never;
            s.Step(kVideo + 0.5);
            if (timing == Timing::Late || timing == Timing::Never) {
                EXPECT_NE(s.Click(panel.locked), "") << what << ": usable before the answer";
                EXPECT_EQ(panel.value(s), before) << what;
                s.Step(AdOffer::kNoAnswerGrace);
                ASSERT_EQ(panel.settle(s), "") << what << ": still locked after the grace time";
                const long long settled = panel.value(s);
                s.Step(kLateDelay + panel.payDelay);
                EXPECT_EQ(panel.value(s), settled) << what << ": the answer came after the offer was settled";
            } else {
                s.Step(0.3 + panel.payDelay);
                EXPECT_EQ(panel.value(s), before + reward) << what;
            }
            answered += timing != Timing::Never;
            ads.callbackDelay = 0.1;
            ads.repeatCallBack = ads.neverCallBack = false;
        }
        const auto events = testsupport::AnalyticsEventNames(s.dir.path());
        EXPECT_EQ(std::count(events.begin(), events.end(), panel.startEvent), 4)
            << panel.name << " on " << channel;
        EXPECT_EQ(std::count(events.begin(), events.end(), panel.endEvent), answered)
            << panel.name << " on " << channel;
    }
}

}  // namespace

TEST(VideoRewards, IncomePaysEachOfferOnce) {
    PlayOnEveryChannel("income");
}
TEST(VideoRewards, SignInPaysEachOfferOnce) {
    PlayOnEveryChannel("sign-in");
}
TEST(VideoRewards, FreeDiamondsPayEachOfferOnce) {
    PlayOnEveryChannel("free diamonds");
}
TEST(VideoRewards, LevelCompletePaysEachOfferOnce) {
    PlayOnEveryChannel("level complete");
}
TEST(VideoRewards, RevivePaysEachOfferOnce) {
    PlayOnEveryChannel("revive");
}
TEST(VideoRewards, SlotMachinePaysEachOfferOnce) {
    PlayOnEveryChannel("slot machine");
}

// The level end as it was found paying twice: the triple video asked for, and its answer twelve
// seconds after the video closed. Until the answer or the grace time the plain collect does not
// answer; then it pays, the player plays the next level, and the late answer arrives in it: it
// is reported for the level it was asked in and pays and ends nothing.
TEST(VideoRewards, ALevelEndPaysOneCollectAndALateTripleNeverReachesTheNextLevel) {
    Session s("m4399");
    ASSERT_TRUE(s.booted) << s.error;
    ASSERT_EQ(s.PassLevel(0), "");
    PlayManager& play = PlayManager::GetInstance();
    PlayerManager& player = PlayerManager::GetInstance();
    const int passed = play.GetCurrentLevelId();
    const int award = s.Complete().rewardCount;
    const int coins = player.GetCoinCount();
    AdSdkSettings::Current().callbackDelay = 12;
    ASSERT_EQ(s.Click("LevelComplete/VideoCollect"), "");
    s.Step(kVideo + 0.2);
    EXPECT_FALSE(NORKAdsManager::Instance().IsShowingAd());
    EXPECT_NE(s.Click("LevelComplete/NormalCollect"), "") << "collected while the answer is on its way";
    s.Step(AdOffer::kNoAnswerGrace);
    ASSERT_EQ(s.Click("LevelComplete/NormalCollect"), "") << "the panel stays usable without an answer";
    EXPECT_EQ(player.GetCoinCount(), coins + award);

    ASSERT_EQ(s.PlayLevel(), "");
    const int next = play.GetCurrentLevelId();
    EXPECT_EQ(next, passed + 1);
    s.Step(12.0);
    EXPECT_EQ(player.GetCoinCount(), coins + award);
    EXPECT_EQ(play.GetState(), PlayManager::PlayState::Playing) << "the late answer ended the next level";
    EXPECT_EQ(play.GetCurrentLevelId(), next);
    EXPECT_FALSE(s.Complete().Visible());
    std::vector<std::string> ends;
    for (const auto& r : testsupport::AnalyticsRecords(s.dir.path(), "event"))
        if (r.value("name", "") == "离开通关三倍广告") ends.push_back(r["params"].dump());
    ASSERT_EQ(ends.size(), 1u) << "the late answer is reported";
    EXPECT_NE(ends[0].find(std::to_string(passed)), std::string::npos) << ends[0];
}

// The revive offer with a video that never answers and no next video for a minute: one start
// report for the one video shown, and presses on the offer's second countdown, with nothing
// ready, neither report a start nor hold the countdown, which ends the level on time.
TEST(VideoRewards, TheReviveButtonStartsAVideoOnlyWhenOneIsReady) {
    Session s("m4399");
    ASSERT_TRUE(s.booted) << s.error;
    ASSERT_EQ(s.PlayLevel(), "");
    RewardManager::GetInstance().rewardCount = 3;
    StageManager::GetInstance().GetSnake()->Die();
    s.Step(RevivePanel::kShowDelay + 0.2);
    ASSERT_TRUE(s.Revive().Visible());
    AdSdkSettings& ads = AdSdkSettings::Current();
    ads.neverCallBack = true;
    ads.loadLatency = 60;
    ASSERT_EQ(s.Click("RevivePanel/ReviveButton"), "");
    s.Step(kVideo + 0.3);
    EXPECT_NE(s.Click("RevivePanel/ReviveButton"), "") << "pressed again while the answer may come";
    s.Step(AdOffer::kNoAnswerGrace);
    ASSERT_FALSE(NORKAdsManager::Instance().GetAdIsReady("7159"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Click("RevivePanel/ReviveButton"), "") << i;
        s.Step(0.5);
    }
    EXPECT_TRUE(s.Revive().Visible());
    s.Step(0.8);
    EXPECT_FALSE(s.Revive().Visible()) << "the presses held the countdown";
    EXPECT_TRUE(s.Complete().Visible());
    const auto events = testsupport::AnalyticsEventNames(s.dir.path());
    EXPECT_EQ(std::count(events.begin(), events.end(), "点击复活广告"), 1);
    EXPECT_EQ(NORKAdsManager::Instance().counts().at("7159").shown, 1);
}

// The daily income as it was found on the default channel: every income video after the first
// of a run paid nothing, as the first offer's callback, which the 4399 network keeps, refused
// it. Each one pays three times now and holds the offer back for ten minutes.
TEST(VideoRewards, EveryIncomeVideoOfARunPaysAndHoldsTheOfferBack) {
    Session s("m4399");
    ASSERT_TRUE(s.booted) << s.error;
    const PanelPlay income = PanelNamed("income");
    PlayerManager& player = PlayerManager::GetInstance();
    std::string lastVideo = player.GetUIGetCoinsLastAdsTime();
    for (int video = 1; video <= 3; ++video) {
        s.WaitReady("7161");
        ASSERT_EQ(income.open(s), "") << video;
        const long long before = player.GetCoinCount();
        const long long reward = income.reward(s);
        ASSERT_EQ(s.Click(income.video), "") << video;
        s.Step(kVideo + 0.5);
        EXPECT_EQ(player.GetCoinCount(), before + reward) << video;
        EXPECT_NE(player.GetUIGetCoinsLastAdsTime(), lastVideo) << video << ": the video's time stored";
        lastVideo = player.GetUIGetCoinsLastAdsTime();
        s.Step(10.5);  // a coin waiting again, within ten minutes of the video
        ASSERT_EQ(s.Click("StartGame/UIGetCoins"), "") << video;
        EXPECT_FALSE(UIGetCoinsAds::Instance()->Visible()) << video << ": collected at once";
    }
}
