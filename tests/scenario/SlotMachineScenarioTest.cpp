// The grand reward played as a player plays it, headless and booted as the program boots, over
// the channel's in-program ad network: level 1 played to the gate with the grand bar one level
// short of full, the slot machine opened from the level end with a click, a video watched to its
// end, the reels spun, and the reward in the profile on the start screen.
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "profile/PlayerManager.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

TEST(SlotMachineScenario, PassLevelOneSpinForTheGrandRewardAndReturnToTheStartScreen) {
    testsupport::TempDir dir;
    TestContext t;
    auto options = testsupport::SessionOptions(
        dir, testsupport::ReturningPlayer(R"({"Vigor": 20, "Coin": 7, "GrandProgress": 80})"));
    options.adSettings = {{"videoLength", "1"}};
    ASSERT_EQ(testsupport::BootSession(t, options), "");
    auto step = [&](double s) { t.Simulate(s); };
    step(0.5);
    ASSERT_EQ(testsupport::ScriptClick("StartGame/Play"), "");
    step(3.0);
    std::string why;
    ASSERT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;
    ASSERT_EQ(PlayerManager::GetInstance().GetGrandProgress(), 100);

    auto dump = [](const char* section) {
        return engine::Context::Current().Service<engine::StateDump>().Capture()[section];
    };
    auto slots = [&] { return dump("slots"); };
    ASSERT_EQ(testsupport::ScriptClick("LevelComplete/GrandRewardButton"), "");
    EXPECT_EQ(slots()["visible"], true);
    EXPECT_EQ(slots()["adsCodeID"], "7163");
    ASSERT_EQ(dump("ads")["placements"]["7163"]["ready"], true);
    ASSERT_EQ(testsupport::ScriptClick("TriggerWin/StartBtn"), "");
    EXPECT_EQ(dump("ads")["video"]["playing"], true);
    step(0.5);
    EXPECT_EQ(slots()["reels"][0]["state"], 0) << "the reels wait for the video's end";
    step(3.0);
    EXPECT_EQ(dump("ads")["placements"]["7163"]["completed"], 1) << dump("ads").dump();
    const auto spinning = slots();
    ASSERT_EQ(spinning["reels"].size(), 3u);
    for (const auto& reel : spinning["reels"]) EXPECT_EQ(reel["state"], 1) << "spinning";
    step(12.0);
    EXPECT_EQ(slots()["visible"], false);
    step(4.0);

    const int big =
        Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", 1)->big_award_coin;
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Idle);
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), 7 + 9 * big);
    EXPECT_EQ(PlayerManager::GetInstance().GetGrandProgress(), 0);
}
