// Energy regeneration in the top bar and the start screen's daily income, inside the real game
// (in-process, headless) with a hand-moved clock: counting from the stored times at start and on
// return from the background, the running period and tick, restarts, and the income video offer
// with its complete, failed and never-answered videos.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/localization/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/income/UIGetCoins.h"
#include "screens/income/UIGetCoinsAds.h"
#include "screens/start/VigorItem.h"
#include "support/AnalyticsLog.h"
#include "support/ScriptedAds.h"

namespace {

constexpr int kOfferPanelId = 15;
/// The notice where a countdown waits for a clock set back (the game starts in Chinese).
constexpr const char* kClockBehind = "时间被调回";

std::string TextAt(engine::Component& root, const char* path) {
    return root.transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
}
float FillAt(engine::Component& root, const char* path) {
    return root.transform().Find(path)->gameObject().GetComponent<engine::ui::Image>()->fillAmount();
}

/// What the player sees of both clocks in one run.
struct Widgets {
    VigorItem* vigor = nullptr;
    UIGetCoins* income = nullptr;
    UIGetCoinsAds* offer = nullptr;

    static Widgets Find() {
        auto* canvas = GameManager::Instance()->gameApplication()->AppUiCanvas;
        Widgets w;
        w.vigor =
            canvas->GetUiElement(5)->transform().Find("VigorItem")->gameObject().GetComponent<VigorItem>();
        w.income =
            canvas->GetUiElement(1)->transform().Find("UIGetCoins")->gameObject().GetComponent<UIGetCoins>();
        w.offer = canvas->GetUiElement<UIGetCoinsAds>(kOfferPanelId);
        return w;
    }
    std::string Energy() const { return TextAt(*vigor, "Text"); }
    std::string Countdown() const { return TextAt(*vigor, "TimeText"); }
    float PeriodFill() const { return FillAt(*vigor, "Image (1)/Image (2)"); }
    std::string Coins() const { return TextAt(*income, "GetCointCount"); }
    std::string TimeLeft() const { return TextAt(*income, "Text"); }
};

/// The game started again on the same profile and clock, in a context of its own (the first
/// run's is left alone and never stepped again, as a closed app).
struct Restarted {
    Restarted(const std::string& dataDir, std::shared_ptr<engine::ManualClock> clock) {
        BootGame(dataDir, std::move(clock));
        ctx.Frames(5);
        w = Widgets::Find();
    }
    TestContext ctx;
    Widgets w;
};

class IncomeScreens : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        if (HasFatalFailure()) return;
        w = Widgets::Find();
        ASSERT_NE(w.vigor, nullptr);
        ASSERT_NE(w.income, nullptr);
        ASSERT_NE(w.offer, nullptr);
        ads = &ScriptedAds::Install();
        ads->ready = false;
    }

    PlayerManager& player() { return PlayerManager::GetInstance(); }
    std::string Ago(int seconds) const {
        return engine::TimeText::Format(clock->Now() - std::chrono::seconds(seconds));
    }
    /// Real time passes in the running app: the clock and the frames move together.
    void Pass(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            clock->Advance(std::chrono::seconds(1));
            ctx.Simulate(1.0);
        }
    }
    /// The window comes back from the background.
    void Return() { ctx.context().NotifyPause(false); }
    nlohmann::json OnDisk() const {
        std::ifstream in(data.path() + "/player_data");
        return nlohmann::json::parse(in, nullptr, false);
    }
    /// The income video's analytics events, oldest first: "in <level>", "leave <level> <watched>".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const auto& e : testsupport::AnalyticsRecords(data.path(), "event")) {
            const std::string name = e.value("name", "");
            const std::string level = e["params"].value("最大关卡编号", "");
            if (name == "点击每日三倍广告") out.push_back("in " + level);
            if (name == "离开每日三倍广告")
                out.push_back("leave " + level + " " + e["params"].value("广告是否观看完成", ""));
        }
        return out;
    }
    engine::ui::ClickResult Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path);
    }

    Widgets w;
    ScriptedAds* ads = nullptr;
};

}  // namespace

TEST_F(IncomeScreens, EnergyClosedForAWhileIsCountedAtTheNextStart) {
    struct Case {
        int energy;
        int closedSeconds;
        const char* shown;
        int secondsLeft;  // of the running period when it was counted; 0: none runs; < 0: it waits
        float fill;
    } cases[] = {
        {50, 30 * 60, "55", 180, 150.0f / 330.0f},  // five whole periods, 150 s into the sixth
        {78, 2 * 86400, "80", 0, 1.0f},             // stops at the regeneration cap
        {90, 86400, "90", 0, 1.0f},                 // above the cap nothing regenerates
        {50, -3600, "50", -3600, 0.0f},             // the clock was set back: it waits an hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedSeconds);
        player().SetVigorAndLastTime(c.energy, Ago(c.closedSeconds));
        Restarted run(data.path(), clock);
        EXPECT_EQ(run.w.Energy(), c.shown);
        // The boot's first frames have already run a little of the period.
        EXPECT_NEAR(run.w.PeriodFill(), c.fill, 1e-3);
        EXPECT_EQ(run.w.vigor->isPause, c.secondsLeft == 0);
        if (c.secondsLeft > 0) {
            EXPECT_EQ(run.w.vigor->allSecond, c.secondsLeft);
        } else if (c.secondsLeft < 0) {
            EXPECT_EQ(run.w.Countdown(), kClockBehind);
            EXPECT_EQ(OnDisk()["vigorLastTime"], Ago(c.closedSeconds)) << "the credited time is kept";
        } else {
            EXPECT_EQ(run.w.Countdown(), "");
        }
        EXPECT_EQ(OnDisk()["Vigor"], std::stoi(c.shown)) << "the credit is on disk at once";
    }
}

TEST_F(IncomeScreens, ThePeriodRunsInTheAppAndACreditIsNeverCountedTwice) {
    player().SetVigorAndLastTime(50, Ago(30 * 60));
    Return();
    ASSERT_EQ(w.Energy(), "55");
    ASSERT_EQ(w.Countdown(), "03:00 +1");
    ctx.Simulate(0.5);
    EXPECT_EQ(w.Countdown(), "02:59 +1");
    Pass(180);
    EXPECT_EQ(w.Energy(), "56");
    EXPECT_EQ(w.Countdown(), "05:29 +1") << "a new period began half a second ago";
    EXPECT_NEAR(w.PeriodFill(), 0.5f / 330, 0.01f);
    // The credit moved the stored time with it, in the same save.
    EXPECT_EQ(OnDisk()["Vigor"], 56);
    EXPECT_EQ(OnDisk()["vigorLastTime"], player().NowText());

    Pass(10);
    {
        Restarted run(data.path(), clock);
        EXPECT_EQ(run.w.Energy(), "56") << "the period credited in the app is not credited again";
        EXPECT_EQ(run.w.vigor->allSecond, 320);
    }
    Return();
    EXPECT_EQ(w.Energy(), "56");
    EXPECT_EQ(w.Countdown(), "05:20 +1");
}

TEST_F(IncomeScreens, PayingAcrossTheCapStartsAPeriodOnlyBelowIt) {
    player().SetVigorAndLastTime(90, player().NowText());
    Return();
    EXPECT_TRUE(w.vigor->isPause);
    const std::string before = player().GetPlayerData().vigorLastTime;
    clock->Advance(std::chrono::seconds(60));
    ASSERT_TRUE(player().UseVigor(5));
    EXPECT_EQ(w.Energy(), "85");
    EXPECT_TRUE(w.vigor->isPause) << "85 is still above the cap";
    EXPECT_EQ(w.Countdown(), "");
    EXPECT_EQ(player().GetPlayerData().vigorLastTime, before);

    ASSERT_TRUE(player().UseVigor(6));
    EXPECT_EQ(w.Energy(), "79");
    EXPECT_FALSE(w.vigor->isPause);
    EXPECT_EQ(w.Countdown(), "05:30 +1");
    EXPECT_EQ(OnDisk()["vigorLastTime"], player().NowText());

    Pass(331);
    EXPECT_EQ(w.Energy(), "80");
    EXPECT_TRUE(w.vigor->isPause) << "the cap is reached: no further period";
    EXPECT_EQ(w.Countdown(), "");
    EXPECT_FLOAT_EQ(w.PeriodFill(), 1.0f);
    EXPECT_EQ(OnDisk()["Vigor"], 80);

    // A bonus that lifts a running period over the cap stops it there.
    ASSERT_TRUE(player().UseVigor(10));
    Pass(100);
    ASSERT_FALSE(w.vigor->isPause);
    player().AddVigor(5);
    EXPECT_EQ(w.Energy(), "75");
    EXPECT_FALSE(w.vigor->isPause);
    player().AddVigor(10);
    EXPECT_EQ(w.Energy(), "85");
    EXPECT_TRUE(w.vigor->isPause);
    EXPECT_EQ(w.Countdown(), "");
    EXPECT_EQ(OnDisk()["vigorLastTime"], player().NowText());
}

// A clock set back while the game shows both clocks: they stand still with the notice while real
// time brings the clock back to the time already counted, then run on from where they stood; a
// period that ends while the clock is behind credits nothing.
TEST_F(IncomeScreens, AClockSetBackStandsBothClocksStillUntilItHasCaughtUp) {
    player().SetVigorAndLastTime(50, Ago(30 * 60));
    player().SetdailymoneyLastTime(Ago(1005));
    Return();
    ASSERT_EQ(w.Energy(), "55");
    ASSERT_EQ(w.income->coinsNum, 100);

    clock->Advance(-std::chrono::seconds(120));
    Return();
    for (int second : {0, 119}) {
        SCOPED_TRACE(second);
        Pass(second);
        EXPECT_EQ(w.Energy(), "55");
        EXPECT_EQ(w.Countdown(), kClockBehind);
        EXPECT_NEAR(w.PeriodFill(), 150.0f / 330, 1e-3) << "the period stands where it was";
        EXPECT_EQ(w.income->coinsNum, 100);
        EXPECT_EQ(w.TimeLeft(), kClockBehind);
        EXPECT_FALSE(w.income->isUpDate);
    }
    engine::Localization::Instance().SetCurrentLanguage("English");
    EXPECT_EQ(w.Countdown(), "Clock set back");
    EXPECT_EQ(w.TimeLeft(), "Clock set back");
    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    EXPECT_EQ(w.Countdown(), kClockBehind);
    Pass(1);
    EXPECT_EQ(w.vigor->allSecond, 180) << "the period goes on from where it stood";
    EXPECT_EQ(w.Countdown(), "03:00 +1");
    EXPECT_TRUE(w.income->isUpDate);
    Pass(180);
    EXPECT_EQ(w.Energy(), "56");
    EXPECT_EQ(w.income->coinsNum, 118);

    // Set back past the period's start while it runs: its end credits nothing and waits for the
    // clock instead, then a full period runs from the time already counted.
    Pass(300);
    ASSERT_EQ(w.Energy(), "56");
    clock->Advance(-std::chrono::seconds(400));
    ctx.Simulate(31);
    EXPECT_EQ(w.Energy(), "56");
    EXPECT_EQ(w.Countdown(), kClockBehind);
    EXPECT_EQ(OnDisk()["Vigor"], 56);
    Pass(100);
    EXPECT_EQ(w.vigor->allSecond, 330);
    Pass(330);
    EXPECT_EQ(w.Energy(), "57");
}

TEST_F(IncomeScreens, IncomeCountsTicksUpToTheCapAndShowsTheTimeLeft) {
    player().SetdailymoneyLevel(3);  // 3 coins a tick in the shipped table
    const std::string max = Tools::CoinsIntToString(3.0f * 86400 / 10);
    struct Case {
        int sinceCollection;
        std::string coins;
        std::string timeLeft;
    } cases[] = {
        {10, "3", "23:59"},
        {20, "6", "23:59"},
        {86400 - 59 * 60, Tools::CoinsIntToString(3.0f * (86400 - 3540) / 10), "59:00"},
        {86400 - 61 * 60, Tools::CoinsIntToString(3.0f * (86400 - 3660) / 10), "01:01"},
        {86400, max, "00:00"},
        {3 * 86400, max, "00:00"},
        {-600, "0", kClockBehind},  // the clock was set back past the collection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceCollection);
        player().SetdailymoneyLastTime(Ago(c.sinceCollection));
        Return();
        EXPECT_EQ(w.Coins(), c.coins);
        EXPECT_EQ(w.TimeLeft(), c.timeLeft);
        EXPECT_EQ(w.income->isUpDate, c.timeLeft != "00:00" && c.timeLeft != kClockBehind);
    }

    // In the app (the clock back at the time already seen): 15 s short of the cap the ticks go
    // on until it, then the button waits, full.
    clock->Advance(std::chrono::seconds(600));
    player().SetdailymoneyLastTime(Ago(86400 - 15));
    Return();
    EXPECT_EQ(w.income->coinsNum, 3 * 8638);
    Pass(6);
    EXPECT_EQ(w.income->coinsNum, 3 * 8639);
    Pass(30);
    EXPECT_EQ(w.income->coinsNum, 3 * 8640);
    EXPECT_FALSE(w.income->isUpDate);
    EXPECT_EQ(w.TimeLeft(), "00:00");
    EXPECT_FLOAT_EQ(FillAt(*w.income, "CoinsRing"), 1.0f);
}

TEST_F(IncomeScreens, ATapCollectsAndTheCountStartsAgainFromIt) {
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    EXPECT_EQ(player().GetCoinCount(), 0) << "nothing waiting: the tap does nothing";

    player().SetdailymoneyLastTime(Ago(1005));  // level 1: 1 coin a tick
    Return();
    ASSERT_EQ(w.income->coinsNum, 100);
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    EXPECT_EQ(player().GetCoinCount(), 100);
    EXPECT_EQ(w.Coins(), "0");
    EXPECT_FALSE(w.offer->Visible()) << "no video ready: collected at once";
    EXPECT_EQ(OnDisk()["dailymoneyLastTime"], player().NowText());
    EXPECT_EQ(w.TimeLeft(), "24:00");
    Pass(15);
    EXPECT_EQ(w.income->coinsNum, 1) << "the tick restarted at the collection";
    Restarted run(data.path(), clock);
    EXPECT_EQ(run.w.income->coinsNum, 1) << "a restart finds the coins the button showed";
}

TEST_F(IncomeScreens, AVideoTriplesTheIncomeAndBlocksTheOfferForTenMinutes) {
    ads->ready = true;
    player().SetGameLevel(3);
    player().SetdailymoneyLastTime(Ago(1000));
    Return();
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    ASSERT_TRUE(w.offer->Visible());
    EXPECT_EQ(TextAt(*w.offer, "Image/GetBtn/Text (1)"), "100");
    EXPECT_EQ(TextAt(*w.offer, "Image/DouBleGetBtn/Text (1)"), "300");
    ASSERT_EQ(Click("UIGetCoinsAds/Image/DouBleGetBtn").reason, "");
    EXPECT_EQ(ads->shown, std::vector<std::string>{w.income->PlacementId()});
    EXPECT_EQ(player().GetCoinCount(), 300);
    EXPECT_FALSE(w.offer->Visible());
    EXPECT_EQ(OnDisk()["UIGetCoinsLastAdsTime"], player().NowText());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"in 3", "leave 3 是"}))
        << "reported with the profile's level";

    Pass(9 * 60 + 59);
    ASSERT_GT(w.income->coinsNum, 0);
    const int waiting = w.income->coinsNum;
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    EXPECT_FALSE(w.offer->Visible()) << "within ten minutes of the last video";
    EXPECT_EQ(player().GetCoinCount(), 300 + waiting);

    Pass(20);
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    EXPECT_TRUE(w.offer->Visible()) << "ten minutes after the last video";
}

TEST_F(IncomeScreens, AFailedOrUnansweredVideoLeavesTheOfferAndALateAnswerPaysNothing) {
    ads->ready = true;
    player().SetdailymoneyLastTime(Ago(1000));
    Return();
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    ads->answer = ScriptedAds::Answer::Failed;
    ASSERT_EQ(Click("UIGetCoinsAds/Image/DouBleGetBtn").reason, "");
    EXPECT_TRUE(w.offer->Visible());
    EXPECT_EQ(player().GetCoinCount(), 0);
    EXPECT_EQ(w.income->coinsNum, 100);

    ads->answer = ScriptedAds::Answer::Never;
    ASSERT_EQ(Click("UIGetCoinsAds/Image/DouBleGetBtn").reason, "");
    Pass(3);
    EXPECT_TRUE(w.offer->Visible()) << "no answer: the offer waits";
    EXPECT_EQ(player().GetCoinCount(), 0);
    ASSERT_EQ(Click("UIGetCoinsAds/Image/GetBtn").reason, "");
    EXPECT_FALSE(w.offer->Visible());
    EXPECT_EQ(player().GetCoinCount(), 100);
    ads->AnswerPending(AdsResult::Complete);
    EXPECT_EQ(player().GetCoinCount(), 100) << "the video of a collected offer pays nothing";
    EXPECT_EQ(player().GetUIGetCoinsLastAdsTime(), "");
    // Every request is reported, and so is every answer, the late one too; the unanswered one
    // has no end until it answers.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"in 1", "leave 1 否", "in 1", "leave 1 是"}));

    Pass(21);
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    ASSERT_TRUE(w.offer->Visible());
    ads->AnswerPending(AdsResult::Complete);
    EXPECT_EQ(player().GetCoinCount(), 100) << "an old video does not pay a new offer";
    ASSERT_EQ(Click("UIGetCoinsAds/Back/X").reason, "");
    EXPECT_FALSE(w.offer->Visible());
    EXPECT_EQ(player().GetCoinCount(), 100) << "the background closes without collecting";
    EXPECT_EQ(w.income->coinsNum, 2);
    // Anywhere on the dimmed screen closes it too.
    ASSERT_EQ(Click("StartGame/UIGetCoins").reason, "");
    ASSERT_TRUE(w.offer->Visible());
    ASSERT_EQ(engine::ui::EventSystem::current()->ClickAt({kW / 2, 40}).reason, "");
    EXPECT_FALSE(w.offer->Visible());
    EXPECT_EQ(player().GetCoinCount(), 100);
}

TEST_F(IncomeScreens, TheIncomeButtonSlidesOutForALevelAndBack) {
    auto* rect = Rect(start, "UIGetCoins");
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(OnScreen(rect, "UIGetCoins"));
    player().SetIsNewPlay(false);
    start->OnPlay();
    ctx.Simulate(3.0);
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Playing);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 460);
    EXPECT_FALSE(OnScreen(rect, "UIGetCoins"));
    PlayManager::GetInstance().LeaveGame();
    ctx.Simulate(1.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -16);
    EXPECT_TRUE(OnScreen(rect, "UIGetCoins"));
}
