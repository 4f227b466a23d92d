// A new level's end played as a player plays it, headless and booted as the program boots:
// Play on the start screen, level 1 played to the gate, the reward collected with a click, and
// back on the start screen with the coins and the energy bonus in the profile.
#include <gtest/gtest.h>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/startup/GameManager.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"
#include "profile/PlayerManager.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/start/StartGame.h"
#include "screens/widgets/UIMsgHint.h"
#include "support/Checked.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

TEST(LevelEndScenario, PassLevelOneCollectTheRewardAndReturnToTheStartScreen) {
    testsupport::TempDir dir;
    TestContext t;
    // A player past the tutorials: the skill tutorial would dim the start screen after level 1.
    const auto options =
        testsupport::SessionOptions(dir, testsupport::ReturningPlayer(R"({"Vigor": 20, "Coin": 7})"));
    ASSERT_EQ(testsupport::BootSession(t, options), "");
    auto step = [&](double s) { t.Simulate(s); };
    step(0.5);
    ASSERT_EQ(testsupport::ScriptClick("StartGame/Play"), "");
    step(3.0);
    PlayManager& play = PlayManager::GetInstance();
    ASSERT_EQ(play.GetState(), PlayManager::PlayState::Playing);
    const int vigorInLevel = PlayerManager::GetInstance().GetVigorCount();

    std::string why;
    ASSERT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;
    NorkCore::UICanvas* canvas = GameManager::Instance()->gameApplication()->AppUiCanvas;
    auto* complete = canvas->GetUiElement<LevelComplete>(17);
    ASSERT_TRUE(complete && complete->Visible());
    const int award =
        Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", 1)->coin_award;
    EXPECT_EQ(complete->rewardCount, award);
    const auto& config = ConfigManager::GetInstance().GetAccordTimeConfig();
    EXPECT_EQ(PlayerManager::GetInstance().GetVigorCount(), vigorInLevel + config.levelPassVigorNum);

    ASSERT_EQ(testsupport::ScriptClick("LevelComplete/NormalCollect"), "");
    EXPECT_EQ(
        testsupport::Last(testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").ShownTexts(), "toasts"),
        "获得:" + std::to_string(award) + "金币");
    step(4.0);
    EXPECT_EQ(play.GetState(), PlayManager::PlayState::Idle);
    EXPECT_FALSE(complete->Visible());
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), 7 + award);
    EXPECT_EQ(PlayerManager::GetInstance().GetCurrentLevel(), 2);
    // Back on the start screen, whose Play button answers again.
    step(1.5);
    EXPECT_EQ(testsupport::ScriptClick("StartGame/Play"), "");
}
