// The level-end panels inside the real game (in-process, headless, level 1 of the shipped data):
// the level-complete panel after a pass and after a death, the video and grand-reward offers,
// the energy bonus, and the revive offer with its limit. Videos come from a stand-in network.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageManager.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/MenuFocus.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/levelend/RevivePanel.h"
#include "screens/widgets/UIMsgHint.h"
#include "services/ads/NORKAdsManager.h"
#include "slots/SlotItem.h"
#include "snake/Snake.h"
#include "support/AnalyticsLog.h"
#include "support/Checked.h"
#include "support/RenameWatch.h"
#include "support/ScriptedAds.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

// Plays level 1 to its end and checks what the two panels show, pay and log. A test starts the
// level, ends it through LevelPassTest or Die, lets simulated time pass for the panel, then clicks
// by path and reads coins, texts and play state. The scripted ads provider is shared by every test
// here: its `ready` and `answer` fields must be set before the step that reads them, since an
// answer arrives inside the click itself. Play, reward and player state live in singletons, so a
// test that plays several levels has to bring the game back to idle between them.
class LevelEndPanels : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the canvas lookups below would run on a half-built screen.
        if (HasFatalFailure()) return;
        complete = canvas->GetUiElement<LevelComplete>(17);
        revive = canvas->GetUiElement<RevivePanel>(18);
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(revive, nullptr);
        // Kept as a pointer so a test can change the provider's answer between two clicks on the
        // same panel.
        ads = &ScriptedAds::Install();
        PlayerManager::GetInstance().SetIsNewPlay(false);
    }
    // The ads manager is a singleton that outlives the fixture, so the provider is removed here
    // and does not carry over into the next test.
    void TearDown() override { NORKAdsManager::Instance().SetProvider(nullptr); }

    PlayManager& play() { return PlayManager::GetInstance(); }
    PlayerManager& player() { return PlayerManager::GetInstance(); }
    // Expected amounts come from the level_award row of level 1, so a change to the table's coin
    // value does not break the tests.
    int Award() const {
        return Tables::ModelManager::Instance()
            .getModel<Tables::level_awardModel>("level_award", 1)
            ->coin_award;
    }
    // The assertion at the end returns from this helper only, so the calling test keeps running
    // after a failed start.
    void StartLevel1() {
        // A failed level brings up the attack hint on the start screen; the player closes it.
        if (Active(canvas->GetUiElement(8), "Attack/Hint")) {
            EXPECT_EQ(Click("NewPlayer/Attack/Hint/Button").reason, "");
        }
        play().StartGame(1);
        ctx.Simulate(3.0);
        ASSERT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    }
    // False means the path was not found, or the object or one of its ancestors is inactive.
    bool Active(NorkCore::UIPanelBase* panel, const char* path) {
        auto* t = panel->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    // The path must exist and carry a Text component, as nothing is checked before it is
    // dereferenced.
    std::string TextAt(NorkCore::UIPanelBase* panel, const char* path) {
        return panel->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    engine::ui::ClickResult Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path);
    }
    /// Runs until the flow is idle again (at most `seconds`), recording the fly-in waves left.
    std::set<int> RunToStartScreen(double seconds = 8) {
        // The wave is sampled before each 0.05 s step, so 8 seconds give about 160 samples and the
        // set folds the repeats. The result is empty if the flow is already idle. Running out of
        // time is not reported, so callers that care check the state themselves.
        std::set<int> waves;
        for (double t = 0; t < seconds && play().GetState() != PlayManager::PlayState::Idle; t += 0.05) {
            waves.insert(complete->collectWave);
            ctx.Simulate(0.05);
        }
        return waves;
    }
    // The extra 0.2 s carries the clock past the delay before the revive offer, so the offer, or
    // the level end that replaces it, can be checked straight away.
    void Die() {
        StageManager::GetInstance().GetSnake()->Die();
        ctx.Simulate(RevivePanel::kShowDelay + 0.2);
    }

    LevelComplete* complete = nullptr;
    RevivePanel* revive = nullptr;
    ScriptedAds* ads = nullptr;
};

}  // namespace

TEST_F(LevelEndPanels, AVideoTriplesTheRewardOverThreeWavesAndAFailedOneChangesNothing) {
    StartLevel1();
    const int coins = player().GetCoinCount();
    play().LevelPassTest();
    ctx.Simulate(3.5);  // the entrance
    ASSERT_TRUE(complete->Visible());
    EXPECT_EQ(complete->rewardCount, Award());
    EXPECT_EQ(TextAt(complete, "NormalCollect/Text"), Tools::CoinsIntToString(static_cast<float>(Award())));
    EXPECT_EQ(TextAt(complete, "VideoCollect/Text"), TextAt(complete, "NormalCollect/Text") + " ×3");
    EXPECT_EQ(TextAt(complete, "Text"), engine::Localization::Instance().Get("End/Title"));
    ASSERT_TRUE(Active(complete, "VideoCollect"));
    EXPECT_FALSE(Active(complete, "GrandRewardButton"));

    ads->answer = ScriptedAds::Answer::Failed;
    EXPECT_TRUE(Click("LevelComplete/VideoCollect").ok);
    ctx.Simulate(0.5);
    EXPECT_EQ(player().GetCoinCount(), coins);
    EXPECT_TRUE(complete->Visible());
    EXPECT_FALSE(Active(complete, "Mask"));

    ads->answer = ScriptedAds::Answer::Complete;
    EXPECT_TRUE(Click("LevelComplete/VideoCollect").ok);
    EXPECT_EQ(player().GetCoinCount(), coins + 3 * Award());
    EXPECT_TRUE(Active(complete, "Mask"));
    EXPECT_FALSE(Click("LevelComplete/NormalCollect").ok) << "the mask blocks a second collect";
    EXPECT_EQ(
        testsupport::Last(testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").ShownTexts(), "toasts"),
        "获得:" + std::to_string(3 * Award()) + "金币");
    EXPECT_EQ(RunToStartScreen(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
    EXPECT_FALSE(complete->Visible());
    EXPECT_EQ(player().GetCoinCount(), coins + 3 * Award());
}

TEST_F(LevelEndPanels, EveryVideoReportsItsStartAndItsEndEvenWhenItFailsAtOnce) {
    // The stand-in network answers inside the request, the order a failing facade gives.
    auto adEvents = [&] {
        std::vector<std::string> out;
        for (const auto& e : testsupport::AnalyticsRecords(data.path(), "event")) {
            const std::string name = e.value("name", "");
            // Keeps the ad events plus level entry and level pass, in logged order, so the list
            // also shows where each video falls within a level.
            if (name.find("广告") == std::string::npos && name != "进入关卡" && name != "通关") continue;
            // Events without a watched-to-the-end value print "-", which tells a click on a video
            // from its end, where the value is 是 (yes) or 否 (no).
            out.push_back(name + " " + e["params"].value("关卡编号", "") + " " +
                          e["params"].value("广告是否观看完成", "-"));
        }
        return out;
    };
    StartLevel1();
    play().LevelPassTest();
    ctx.Simulate(3.5);
    ads->answer = ScriptedAds::Answer::Failed;
    EXPECT_TRUE(Click("LevelComplete/VideoCollect").ok);
    ads->answer = ScriptedAds::Answer::Complete;
    EXPECT_TRUE(Click("LevelComplete/VideoCollect").ok);
    // The collect has to finish and the flow return to idle before the next level can start.
    RunToStartScreen();

    StartLevel1();
    // A death with nothing collected goes straight home, so some reward is needed for the
    // level-end panel to appear.
    RewardManager::GetInstance().rewardCount = 3;
    ads->answer = ScriptedAds::Answer::Failed;
    Die();
    EXPECT_EQ(Click("RevivePanel/ReviveButton").reason, "");
    EXPECT_TRUE(complete->Visible()) << "a failed revive video ends the level";
    // Every click entry is followed directly by its own end entry, even for a video that fails
    // inside the request. The second level has no 通关 entry because it ends in a death.
    EXPECT_EQ(adEvents(), (std::vector<std::string>{
                              "进入关卡 1 -",
                              "通关 1 -",
                              "点击通关三倍广告 1 -",
                              "离开通关三倍广告 1 否",
                              "点击通关三倍广告 1 -",
                              "离开通关三倍广告 1 是",
                              "进入关卡 1 -",
                              "点击复活广告 1 -",
                              "离开复活广告 1 否",
                          }));
}

TEST_F(LevelEndPanels, NoVideoReadyHidesTheVideoButtonAndTheToastFollowsTheLanguage) {
    ads->ready = false;
    engine::Localization::Instance().SetCurrentLanguage("English");
    StartLevel1();
    play().LevelPassTest();
    ctx.Simulate(3.5);
    EXPECT_FALSE(Active(complete, "VideoCollect"));
    EXPECT_TRUE(Click("LevelComplete/NormalCollect").ok);
    EXPECT_EQ(
        testsupport::Last(testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").ShownTexts(), "toasts"),
        "You get: " + std::to_string(Award()) + " coins.");
    EXPECT_EQ(RunToStartScreen(), (std::set<int>{1}));
    EXPECT_TRUE(start->gameObject().activeInHierarchy());
}

TEST_F(LevelEndPanels, TheGrandBarAt80IsFullAfterThisLevelEndAndReplacesTheVideo) {
    player().AddGrandProgress(80);
    StartLevel1();
    play().LevelPassTest();
    // The stored progress jumps to 100 at once while the bar still stands at 80 / 100 = 0.8. The
    // slider is therefore read before any time is simulated, and again after the animation.
    EXPECT_EQ(player().GetGrandProgress(), 100);
    auto* slider = complete->transform().Find("GrandSlider")->gameObject().GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "the bar starts from the value before this level end";
    ctx.Simulate(4.0);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(Active(complete, "GrandRewardButton"));
    EXPECT_FALSE(Active(complete, "VideoCollect"));
}

TEST_F(LevelEndPanels, TheEnergyBonusComesOnTheFirstFinishOfALevelOnlyAndWithinTheCap) {
    const auto& config = ConfigManager::GetInstance().GetAccordTimeConfig();
    struct Case {
        int vigorBefore, isGetVigorLevel, expected;
    };
    // The middle value is the player's stored marker for the last level that gave the bonus: 0
    // lets level 1 pay, 1 does not.
    const Case cases[] = {
        {10, 0, 10 + config.levelPassVigorNum},           // first finish of level 1
        {10, 1, 10},                                      // level 1 finished before
        {config.vigorNumMax - 2, 0, config.vigorNumMax},  // capped
    };
    for (const Case& c : cases) {
        player().SetVigor(c.vigorBefore);
        player().SetIsGetVigorLevel(c.isGetVigorLevel);
        StartLevel1();
        // Measured after the start, so any change the start itself makes to the energy stays out
        // of the comparison. The capped row begins two below the maximum and expects a gain of 2.
        const int afterStart = player().GetVigorCount();
        play().LevelPassTest();
        EXPECT_EQ(player().GetVigorCount() - afterStart, c.expected - c.vigorBefore) << c.vigorBefore;
        EXPECT_EQ(player().GetIsGetVigorLevel(), 1);
        play().LeaveGame();
        ctx.Simulate(1.0);
    }
}

TEST_F(LevelEndPanels, ADeathPaysTheCollectedShareOrGoesStraightHome) {
    ads->ready = false;  // no revive offer
    StartLevel1();
    const int requirement = play().GetPassRewardCount();
    ASSERT_GT(requirement, 2);
    struct Case {
        int collected, expected;
    };
    const Case cases[] = {
        {requirement / 2, requirement / 2 * Award() / requirement},
        {requirement, Award()},
        {requirement + 5, Award()},  // capped at the requirement
        {0, -1},                     // nothing collected: no panel
    };
    for (const Case& c : cases) {
        if (play().GetState() == PlayManager::PlayState::Idle) StartLevel1();
        RewardManager::GetInstance().rewardCount = c.collected;
        Die();
        if (c.expected < 0) {
            EXPECT_FALSE(complete->Visible());
            EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
            continue;
        }
        ASSERT_TRUE(complete->Visible()) << c.collected;
        EXPECT_EQ(complete->rewardCount, c.expected) << c.collected;
        EXPECT_EQ(TextAt(complete, "Text"), engine::Localization::Instance().Get("End/FailedTitle"));
        ctx.Simulate(3.5);
        EXPECT_EQ(Click("LevelComplete/NormalCollect").reason, "");
        RunToStartScreen();
        EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
    }
}

TEST_F(LevelEndPanels, TheReviveOfferCountsDownAndComesTwiceALevel) {
    StartLevel1();
    RewardManager::GetInstance().rewardCount = 3;
    // Left alone, the offer shows 3, 2, 1 and then ends the level.
    Die();
    ASSERT_TRUE(revive->Visible());
    EXPECT_EQ(TextAt(revive, "CountDown"), "3");
    // Die already ran 0.2 s past the show delay, so this is about 1.4 s into the offer and the
    // count reads 2. Two more seconds make 3.4, past the end of the count.
    ctx.Simulate(1.2);
    EXPECT_EQ(TextAt(revive, "CountDown"), "2");
    ctx.Simulate(2.0);
    EXPECT_FALSE(revive->Visible());
    EXPECT_TRUE(complete->Visible());
    // The reward is not collected here, so the level is left and the panel hidden by hand before
    // the next start.
    play().LeaveGame();
    complete->SetVisibleFlag(false);

    StartLevel1();
    RewardManager::GetInstance().rewardCount = 3;
    for (int i = 1; i <= RevivePanel::kMaxRevives; ++i) {
        Die();
        ASSERT_TRUE(revive->Visible()) << i;
        EXPECT_EQ(Click("RevivePanel/ReviveButton").reason, "");
        // No time passes after the click, because the scripted video completes inside it and
        // revives at once.
        EXPECT_FALSE(revive->Visible());
        EXPECT_EQ(play().GetViveCount(), i);
        EXPECT_EQ(play().GetState(), PlayManager::PlayState::Playing);
        ctx.Simulate(1.0);
    }
    Die();
    EXPECT_FALSE(revive->Visible()) << "a third death gets no offer";
    EXPECT_TRUE(complete->Visible());
    // One video per revive: neither the offer that ran out nor the third death showed any.
    EXPECT_EQ(ads->shown.size(), 2u);
}

// "No thanks" (tapped, Escape, or the arrow down from the revive button and Return) ends the
// offer at once, the way the countdown's end does: the death-form panel with coins collected,
// straight home without. While a video is asked for, the choice is locked with the revive button.
TEST_F(LevelEndPanels, NoThanksEndsTheOfferAsTheCountdownsEndDoes) {
    InstallMenuFocus();
    player().SetIsNewSkill(false);
    auto& nav = engine::ui::FocusNavigator::Get();
    enum class How { Tap, Escape, DownAndReturn };
    struct Case {
        How how;
        int collected;
    };
    for (const Case c : {Case{How::Tap, 3}, Case{How::Escape, 3}, Case{How::DownAndReturn, 3},
                         Case{How::Tap, 0}, Case{How::Escape, 0}}) {
        SCOPED_TRACE("way " + std::to_string(static_cast<int>(c.how)) + ", collected " +
                     std::to_string(c.collected));
        StartLevel1();
        RewardManager::GetInstance().rewardCount = c.collected;
        Die();
        ASSERT_TRUE(revive->Visible());
        switch (c.how) {
            case How::Tap:
                EXPECT_EQ(Click("RevivePanel/NoThanks").reason, "");
                break;
            case How::Escape:
                engine::Input::Instance().PressKey("Escape");
                break;
            case How::DownAndReturn:
                engine::Input::Instance().PressKey("DownArrow");
                ctx.Simulate(0.05);
                ASSERT_NE(nav.focused(), nullptr);
                EXPECT_EQ(nav.focused()->name(), "NoThanks");
                engine::Input::Instance().PressKey("Return");
                break;
        }
        ctx.Simulate(0.1);
        EXPECT_FALSE(revive->Visible());
        EXPECT_EQ(play().GetViveCount(), 0);
        EXPECT_TRUE(ads->shown.empty());
        if (c.collected > 0) {
            ASSERT_TRUE(complete->Visible());
            EXPECT_EQ(TextAt(complete, "Text"), engine::Localization::Instance().Get("End/FailedTitle"));
            ctx.Simulate(3.5);
            EXPECT_EQ(Click("LevelComplete/NormalCollect").reason, "");
            RunToStartScreen();
        } else {
            EXPECT_FALSE(complete->Visible());
        }
        EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
        // Nothing of the offer is left running: the countdown ends no later level.
        ctx.Simulate(4.0);
        EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
    }

    ads->answer = ScriptedAds::Answer::Never;
    StartLevel1();
    RewardManager::GetInstance().rewardCount = 3;
    Die();
    EXPECT_EQ(Click("RevivePanel/ReviveButton").reason, "");
    EXPECT_NE(Click("RevivePanel/NoThanks").reason, "") << "locked while the video is asked for";
    revive->OnNoThanks();
    EXPECT_TRUE(revive->Visible());
    ads->AnswerPendingOnce(AdsResult::Complete);
    EXPECT_FALSE(revive->Visible());
    EXPECT_EQ(play().GetViveCount(), 1);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Playing);
}

// With a video ready, both panels are driven from the keyboard: the revive offer opens on its
// revive button and Return revives; after a pass the level-complete panel opens on its largest
// button, and the arrows reach the other one.
TEST_F(LevelEndPanels, BothPanelsTakeTheKeyboardFocus) {
    InstallMenuFocus();
    player().SetIsNewSkill(false);  // its overlay would cover the attack hint after level 1
    auto& nav = engine::ui::FocusNavigator::Get();
    auto focus = [&nav] { return nav.focused() ? nav.focused()->name() : std::string(); };
    StartLevel1();
    RewardManager::GetInstance().rewardCount = 3;
    EXPECT_EQ(focus(), "") << "no focus while steering";
    Die();
    ASSERT_TRUE(revive->Visible());
    EXPECT_EQ(focus(), "ReviveButton");
    engine::Input::Instance().PressKey("Return");
    ctx.Simulate(0.1);
    EXPECT_FALSE(revive->Visible());
    EXPECT_EQ(play().GetViveCount(), 1);

    play().LevelPassTest();
    ctx.Simulate(3.5);
    ASSERT_TRUE(complete->Visible());
    const std::string main = focus();
    EXPECT_TRUE(main == "NormalCollect" || main == "VideoCollect") << main;
    engine::Input::Instance().PressKey(main == "NormalCollect" ? "DownArrow" : "UpArrow");
    ctx.Simulate(0.1);
    EXPECT_EQ(focus(), main == "NormalCollect" ? "VideoCollect" : "NormalCollect");
    engine::Input::Instance().PressKey("Return");
    RunToStartScreen();

    // A death with nothing collected and no offer goes straight home, where the attack hint takes
    // the focus.
    ads->ready = false;
    play().StartGame(1);
    ctx.Simulate(3.0);
    RewardManager::GetInstance().rewardCount = 0;
    Die();
    RunToStartScreen();
    ctx.Simulate(1.0);
    ASSERT_TRUE(Active(canvas->GetUiElement(8), "Attack/Hint"));
    EXPECT_EQ(focus(), "Button");
    engine::Input::Instance().PressKey("Return");
    ctx.Simulate(0.1);
    EXPECT_FALSE(Active(canvas->GetUiElement(8), "Attack/Hint"));
}

// Each level end is one player action and reaches the file in one rename: the pass (level, grand
// bar, first-finish flag, energy bonus), the death form (grand bar, flag, energy bonus) and the
// slot machine's payout (coins and the emptied bar).
TEST_F(LevelEndPanels, ThePassTheDeathAndTheSlotPayoutEachReachTheFileInOneSave) {
    testsupport::RenameWatch saves(data.path(), "player_data");
    ASSERT_TRUE(saves.ok());
    const auto onDisk = [&] {
        std::ifstream in(data.path() + "/player_data");
        return nlohmann::json::parse(in);
    };
    player().AddGrandProgress(80);
    StartLevel1();
    const int vigor = player().GetVigorCount();
    saves.Take();
    play().LevelPassTest();
    EXPECT_EQ(saves.Take(), 1);
    auto disk = onDisk();
    EXPECT_EQ(disk["GameLevel"], 2);
    EXPECT_EQ(disk["GrandProgress"], 100);
    EXPECT_EQ(disk["IsGetVigorLevel"], 1);
    EXPECT_EQ(disk["Vigor"], vigor + ConfigManager::GetInstance().GetAccordTimeConfig().levelPassVigorNum);

    const int coins = player().GetCoinCount();
    complete->OnSlotResult(SlotItem(1, "", 3, ""));
    EXPECT_EQ(saves.Take(), 1);
    disk = onDisk();
    EXPECT_EQ(disk["Coin"].get<int>(), coins + complete->bigRewardCount);
    EXPECT_GT(complete->bigRewardCount, 0);
    EXPECT_EQ(disk["GrandProgress"], 0);
    RunToStartScreen();

    ads->ready = false;  // no revive offer: the death goes straight to the level end
    player().SetIsGetVigorLevel(0);
    StartLevel1();
    RewardManager::GetInstance().rewardCount = 3;
    saves.Take();
    Die();
    ASSERT_TRUE(complete->Visible());
    EXPECT_EQ(saves.Take(), 1);
    disk = onDisk();
    EXPECT_EQ(disk["IsGetVigorLevel"], 1);
    EXPECT_EQ(disk["GrandProgress"], 20);
}
