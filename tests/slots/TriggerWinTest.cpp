// The slot machine inside the real game (in-process, headless, level 1 of the shipped data):
// opened from the level-complete panel's grand reward, spun after a video from a stand-in
// network, its reels scrolling to their results, and the grand reward paid.
#include <algorithm>
#include <functional>

#include "core/config/ConfigManager.h"
#include "core/config/TriggerWinConfig.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/widgets/UIMsgHint.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"
#include "slots/SlotCell.h"
#include "slots/SlotTrigger.h"
#include "slots/TriggerWin.h"
#include "support/AnalyticsLog.h"
#include "support/Checked.h"
#include "support/ScriptedAds.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

class SlotMachine : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        if (HasFatalFailure()) return;
        slots = canvas->GetUiElement<TriggerWin>(11);
        complete = canvas->GetUiElement<LevelComplete>(17);
        ASSERT_NE(slots, nullptr);
        ASSERT_NE(complete, nullptr);
        ASSERT_EQ(slots->slotTriggers.size(), 3u);
        ads = &ScriptedAds::Install();
        PlayerManager::GetInstance().SetIsNewPlay(false);
    }
    void TearDown() override { NORKAdsManager::Instance().SetProvider(nullptr); }

    TriggerWinConfig& config() { return ConfigManager::GetInstance().GetTriggerWinConfig(); }
    PlayerManager& player() { return PlayerManager::GetInstance(); }
    SlotTrigger& reel(int i) { return *slots->slotTriggers[i].Get(); }
    engine::ui::ClickResult Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path);
    }
    bool Usable(const char* path) {
        auto* b = slots->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>();
        return b->interactable();
    }
    /// The multipliers a reel shows, top to bottom.
    std::vector<std::string> Shown(int i) {
        std::vector<std::string> out;
        for (engine::Transform* cell : reel(i).contentTf->children())
            out.push_back(
                testsupport::Found(cell->gameObject().GetComponentInChildren<engine::ui::Text>(true),
                                   "a cell's text")
                    .text());
        return out;
    }
    /// Passes level 1 with a full grand bar and opens the slot machine from the level end.
    void OpenFromLevelEnd() {
        player().AddGrandProgress(80);
        PlayManager::GetInstance().StartGame(1);
        ctx.Simulate(3.0);
        PlayManager::GetInstance().LevelPassTest();
        ctx.Simulate(3.5);  // the entrance
        ASSERT_EQ(Click("LevelComplete/GrandRewardButton").reason, "");
        ASSERT_TRUE(slots->Visible());
    }
    /// Runs until the panel reports or `seconds` pass; true when it reported.
    bool RunSpin(double seconds = 15) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (!slots->Visible()) return true;
            ctx.Simulate(0.1);
        }
        return !slots->Visible();
    }
    int BigAward() const {
        return Tables::ModelManager::Instance()
            .getModel<Tables::level_awardModel>("level_award", 1)
            ->big_award_coin;
    }
    bool Warned(const std::string& text) {
        const auto& w = engine::Log::RecentWarnings();
        return std::any_of(w.begin(), w.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    /// The slot machine's video reports: name, level and whether the video was watched.
    std::vector<std::string> SlotAdEvents() {
        std::vector<std::string> out;
        for (const auto& e : testsupport::AnalyticsRecords(data.path(), "event")) {
            const std::string name = e.value("name", "");
            if (name.find("老虎机") == std::string::npos) continue;
            out.push_back(name + " " + e["params"].value("关卡编号", "") + " " +
                          e["params"].value("广告是否观看完成", "-"));
        }
        return out;
    }

    TriggerWin* slots = nullptr;
    LevelComplete* complete = nullptr;
    ScriptedAds* ads = nullptr;
};

}  // namespace

// A preset result is the middle cell at rest; a negative one is drawn among the last three
// items. Either way the report is the strip's last item (X9) and the level end pays it.
TEST_F(SlotMachine, ReelsLandOnTheirResultsAndTheGrandRewardPaysTheLastItem) {
    config().resultsIDs = {-1, 2, -1};
    OpenFromLevelEnd();
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"X2", "X1", "X9"}));
    std::vector<int> reported;
    slots->OnResult.Add([&](const SlotItem& item) { reported.push_back(item.num); });
    int standbys = 0;
    slots->OnStandby.Add([&] { ++standbys; });
    const int coins = player().GetCoinCount();

    ASSERT_EQ(Click("TriggerWin/StartBtn").reason, "");
    EXPECT_EQ(testsupport::Last(ads->shown, "videos shown"), slots->adsCodeID);
    EXPECT_FALSE(Usable("StartBtn"));
    EXPECT_FALSE(Usable("BG"));
    ctx.Simulate(2.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reel(i).GetState(), TriggerEnum::run) << i;
    EXPECT_LT(reel(0).speedTmp, config().angleSpeed);
    EXPECT_GT(reel(0).speedTmp, reel(2).speedTmp) << "the reels start half a second apart";

    ASSERT_TRUE(RunSpin());
    EXPECT_EQ(reported, (std::vector<int>{9}));
    EXPECT_EQ(standbys, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reel(i).GetState(), TriggerEnum::standby);
        EXPECT_FLOAT_EQ(reel(i).contentTf->anchoredPosition().y, 0.0f);
        const std::string middle = Shown(i).at(1);
        EXPECT_EQ(middle, "X" + std::to_string(reel(i).resultsID + 1)) << i;
        if (i == 1) {
            EXPECT_EQ(reel(i).resultsID, 2);
        } else {
            EXPECT_GE(reel(i).resultsID, 6) << i;
            EXPECT_LE(reel(i).resultsID, 8) << i;
        }
    }
    const auto dump = engine::Context::Current().Service<engine::StateDump>().Capture()["slots"];
    EXPECT_EQ(dump["visible"], false);
    EXPECT_EQ(dump["reels"][1]["shown"][1], "X3") << "the dump shows the cells as the player sees them";
    EXPECT_EQ(player().GetCoinCount(), coins + 9 * BigAward());
    EXPECT_EQ(player().GetGrandProgress(), 0);
    EXPECT_EQ(
        testsupport::Last(testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").ShownTexts(), "toasts"),
        "获得:" + std::to_string(9 * BigAward()) + "金币");
    ctx.Simulate(6.0);
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Idle)
        << "back to the start screen";
}

// The start button asks for a video only when one is ready; a failed video or one that never
// calls back leaves the panel as it was, usable, and a video that ends after the panel was
// closed spins nothing.
TEST_F(SlotMachine, OnlyACompletedVideoSpinsAndThePanelStaysUsableWithoutOne) {
    OpenFromLevelEnd();
    struct Case {
        bool ready;
        ScriptedAds::Answer end;
        int shown;
    };
    const Case cases[] = {
        {false, ScriptedAds::Answer::Complete, 0},
        {true, ScriptedAds::Answer::Failed, 1},
        {true, ScriptedAds::Answer::Never, 1},
    };
    for (const Case& c : cases) {
        ads->ready = c.ready;
        ads->answer = c.end;
        ads->shown.clear();
        EXPECT_EQ(Click("TriggerWin/StartBtn").reason, "");
        ctx.Simulate(AdOffer::kNoAnswerGrace + 0.1);  // a video without an answer locks no longer
        EXPECT_EQ(static_cast<int>(ads->shown.size()), c.shown);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(reel(i).GetState(), TriggerEnum::standby);
        EXPECT_TRUE(Usable("StartBtn"));
        EXPECT_TRUE(Usable("BG"));
    }
    // The player gives up waiting and closes the panel with its "X"; the video's late end
    // changes nothing.
    EXPECT_EQ(Click("TriggerWin/BG/X").reason, "");
    EXPECT_FALSE(slots->Visible());
    ads->AnswerPendingOnce(AdsResult::Complete);
    ctx.Simulate(1.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reel(i).GetState(), TriggerEnum::standby);
    EXPECT_EQ(player().GetGrandProgress(), 100) << "the grand reward stays on offer";
    // Opened again, the machine spins for the next video.
    EXPECT_EQ(Click("LevelComplete/GrandRewardButton").reason, "");
    ads->answer = ScriptedAds::Answer::Complete;
    EXPECT_EQ(Click("TriggerWin/StartBtn").reason, "");
    ctx.Simulate(0.1);
    EXPECT_EQ(reel(0).GetState(), TriggerEnum::run);
    // No report without a ready video; every request reports its start, and its end when one comes.
    EXPECT_EQ(SlotAdEvents(), (std::vector<std::string>{
                                  "点击老虎机奖励广告 1 -",
                                  "离开老虎机奖励广告 1 否",
                                  "点击老虎机奖励广告 1 -",
                                  "离开老虎机奖励广告 1 是",
                                  "点击老虎机奖励广告 1 -",
                                  "离开老虎机奖励广告 1 是",
                              }));
}

// Moving reels refuse a new start: one reel logs and keeps its course, and a video that
// completes mid-spin is lost without a second spin.
TEST_F(SlotMachine, AMovingReelRefusesToStartAgain) {
    config().resultsIDs = {4, 4, 4};
    OpenFromLevelEnd();
    ASSERT_EQ(Click("TriggerWin/StartBtn").reason, "");
    ctx.Simulate(1.5);
    reel(0).StartRotate(1);
    EXPECT_TRUE(Warned("滑轮DI:0没有处于待机状态"));
    EXPECT_EQ(reel(0).resultsID, 4);
    EXPECT_EQ(reel(0).GetState(), TriggerEnum::run);

    // An answer with no video awaited (the one shown was answered) neither spins nor reports.
    const std::size_t reports = SlotAdEvents().size();
    slots->StartAllRotate(AdsResult::Complete, "");
    EXPECT_EQ(reel(0).resultsID, 4);
    EXPECT_EQ(SlotAdEvents().size(), reports) << "a lost spin sends no end report";
    int results = 0;
    slots->OnResult.Add([&](const SlotItem&) { ++results; });
    ASSERT_TRUE(RunSpin());
    EXPECT_EQ(results, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i).at(1), "X5");
}

// With auto-stop off a reel spins at top speed until it is stopped; stopped, it settles as
// usual. The stop routine and `ClickStop` stop only running reels.
TEST_F(SlotMachine, WithAutoStopOffReelsRunUntilStopped) {
    config().autoStopTime = 0;
    OpenFromLevelEnd();
    ASSERT_EQ(Click("TriggerWin/StartBtn").reason, "");
    ctx.Simulate(12.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reel(i).GetState(), TriggerEnum::run) << i;
        EXPECT_FLOAT_EQ(reel(i).speedTmp, config().angleSpeed) << i;
    }
    slots->ClickStop();
    EXPECT_EQ(reel(0).GetState(), TriggerEnum::cut);
    EXPECT_EQ(reel(1).GetState(), TriggerEnum::run);
    slots->StopAllRotate();  // reel 0 is skipped without a wait
    EXPECT_EQ(reel(1).GetState(), TriggerEnum::cut);
    EXPECT_EQ(reel(2).GetState(), TriggerEnum::run);
    ctx.Simulate(0.6);
    EXPECT_EQ(reel(2).GetState(), TriggerEnum::cut);
    ASSERT_TRUE(RunSpin());
}

// Every opening puts the reels back at rest: the cells in their first order with items 1, 0
// and the last, the buttons usable, and a second spin pays again.
TEST_F(SlotMachine, ASecondSpinStartsFromTheRestingReels) {
    config().resultsIDs = {3, 3, 3};
    std::vector<int> reported;
    OpenFromLevelEnd();
    slots->OnResult.Add([&](const SlotItem& item) { reported.push_back(item.num); });
    ASSERT_EQ(Click("TriggerWin/StartBtn").reason, "");
    ASSERT_TRUE(RunSpin());
    ASSERT_EQ(Shown(0).at(1), "X4");

    slots->ShowUI();
    EXPECT_TRUE(Usable("StartBtn"));
    EXPECT_TRUE(Usable("BG"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(i), (std::vector<std::string>{"X2", "X1", "X9"})) << i;
        EXPECT_EQ(reel(i).contentTf->GetChild(2), &reel(i).slotCells[2]->transform())
            << "cell 2 is the lowest again, the next to be recycled";
    }
    ASSERT_EQ(Click("TriggerWin/StartBtn").reason, "");
    ASSERT_TRUE(RunSpin());
    EXPECT_EQ(reported, (std::vector<int>{9, 9}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i).at(1), "X4");

    // A strip too short for three cells is refused and the reels stay as they are.
    const std::size_t errors = engine::Log::ErrorCount();
    slots->Initial({SlotItem(0, "", 1, ""), SlotItem(1, "", 2, "")});
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
    EXPECT_EQ(testsupport::Last(engine::Log::RecentErrors(), "recent errors"), "数据量不能小于三个");
    EXPECT_EQ(Shown(0).at(1), "X4");
}
