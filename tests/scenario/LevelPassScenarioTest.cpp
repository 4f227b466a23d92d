// Level 1 of the shipped data played through in one process: the whole game boots, waves come,
// loops (the stage's enclosure pass, as a closed loop runs it) kill the monsters and take their
// stars, the gate appears at the level's pass point and the head touching it passes the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/level/LevelBase.h"
#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameComponents.h"
#include "core/startup/GameManager.h"
#include "elements/monster/Monster.h"
#include "elements/movement/StarFallComponent.h"
#include "elements/stars/Star.h"
#include "engine/core/StateDump.h"
#include "engine/scene/GameObject.h"
#include "profile/PlayerManager.h"
#include "screens/hud/RewardProgress.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"
#include "support/LevelPlaythrough.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

class LevelPassScenario : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        PlayerManager::Settings profile;
        profile.dataDir = data.path();
        PlayerManager::SetInstance(std::make_unique<PlayerManager>(std::move(profile)));
        GameManager::Settings().isDebug = false;
        GameManager::Init();
        PlayerManager::GetInstance().SetIsNewPlay(false);  // level 1 without the first-play pages
        ctx.Frames(5);
    }
    StageManager& stage() { return StageManager::GetInstance(); }
    PlayManager& play() { return PlayManager::GetInstance(); }

    testsupport::TempDir data;
    TestContext ctx;
};

}  // namespace

TEST_F(LevelPassScenario, KillingMonstersAndTakingTheirStarsOpensTheGateAndTheHeadPassesTheLevel) {
    const int levelBefore = PlayerManager::GetInstance().GetCurrentLevel();
    play().StartGame(1);
    ctx.Simulate(2);
    ASSERT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    const int target = play().GetPassRewardCount();
    ASSERT_GT(target, 0);

    const int kills = testsupport::PlayUntilGate([&](double seconds) { ctx.Simulate(seconds); });
    ASSERT_GE(kills, 0) << "the snake died";
    ASSERT_TRUE(stage().GateShown()) << RewardManager::GetInstance().GetRewardCount() << " of " << target;
    EXPECT_GT(kills, 0);
    EXPECT_GE(RewardManager::GetInstance().GetRewardCount(), target);
    engine::GameObject* gate = stage().levelPassGo.Get();
    EXPECT_EQ(gate->transform().position(), stage().GetLevel()->passPoint);

    // The dump reports the real count, the stars still lying and the gate.
    nlohmann::json dump = ctx.context().Service<engine::StateDump>().Capture();
    EXPECT_EQ(dump["reward"]["rewardCount"], RewardManager::GetInstance().GetRewardCount());
    EXPECT_EQ(dump["stage"]["gateShown"], true);
    EXPECT_EQ(dump["stage"]["stars"], SpawnManager::Instance().StarCount());

    // Steered onto the gate, the head's touch passes the level.
    ASSERT_TRUE(testsupport::SteerHeadTo(
        gate->transform().position(), [&](double seconds) { ctx.Simulate(seconds); },
        [&] { return play().GetState() == PlayManager::PlayState::Passed; }));
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Passed);
    EXPECT_EQ(PlayerManager::GetInstance().GetCurrentLevel(), levelBefore + 1);
}
