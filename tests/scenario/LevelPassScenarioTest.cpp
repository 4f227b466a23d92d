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
#include "core/startup/GameWiring.h"
#include "elements/monster/Monster.h"
#include "elements/stars/Star.h"
#include "elements/stars/StarFallComponent.h"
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
        GameWiring wiring;
        wiring.dataDir = data.path();
        const auto problem = WireGame(ctx.context(), wiring);
        ASSERT_FALSE(problem) << *problem;
        PlayerManager::GetInstance().SetIsNewPlay(false);  // level 1 without the first-play pages
        ctx.Frames(5);
    }
    StageManager& stage() { return StageManager::GetInstance(); }
    PlayManager& play() { return PlayManager::GetInstance(); }

    testsupport::TempDir data;
    TestContext ctx;
};

/// Loops around every monster that can be enclosed; stars are left where they fall.
void KillMonsters(StageManager& stage) {
    for (Monster* m : stage.GetAllMoster()) {
        if (m->CanCheckCircle()) stage.OnCircle(testsupport::LoopAround(m->transform().position()));
    }
}

bool AllWavesOutAndDead(const StageManager& stage) {
    return stage.isWave && stage.AllMonsterData.find(stage.monsterWaveIndex) == stage.AllMonsterData.end() &&
           stage.MonsterCount() == 0;
}

}  // namespace

TEST_F(LevelPassScenario, KillingMonstersAndTakingTheirStarsOpensTheGateAndTheHeadPassesTheLevel) {
    const int levelBefore = PlayerManager::GetInstance().GetCurrentLevel();
    play().StartGame(1);
    ctx.Simulate(2.5);  // the mask's fade in, the load and the fade out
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

// Every star a monster scatters left to vanish: once the stars still to be had cannot open the
// gate, the level sends another wave of its own monsters, and taking their stars still passes it.
TEST_F(LevelPassScenario, StarsLeftToVanishBringAnotherWaveAndTheLevelStillPasses) {
    play().StartGame(1);
    ctx.Simulate(2.5);  // the mask's fade in, the load and the fade out
    ASSERT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    const int target = play().GetPassRewardCount();
    const int lastWave = stage().AllMonsterData.rbegin()->first;
    EXPECT_GE(stage().StarsStillToBeHad(), target) << "the level's data gives too few stars";

    for (int round = 0; round < 400 && !AllWavesOutAndDead(stage()); ++round) {
        KillMonsters(stage());
        ctx.Simulate(0.5);
    }
    ASSERT_TRUE(AllWavesOutAndDead(stage()));
    ASSERT_FALSE(stage().GetSnake()->IsDead);
    ASSERT_GT(SpawnManager::Instance().StarCount(), 0);

    // Every star lying has vanished 15 s after its throw; no stars are left, too few were taken.
    for (int i = 0; i < 40 && SpawnManager::Instance().StarCount() > 0; ++i) ctx.Simulate(0.5);
    const int collected = RewardManager::GetInstance().GetRewardCount();
    ASSERT_LT(collected, target) << "the head took enough stars by itself";
    ASSERT_FALSE(stage().GateShown());
    ASSERT_GT(stage().AllMonsterData.rbegin()->first, lastWave) << "no wave was added";
    EXPECT_GE(collected + stage().StarsStillToBeHad(), target);

    // The added wave arrives after the usual delay, and its stars open the gate.
    ctx.Simulate(7);
    EXPECT_GT(stage().MonsterCount(), 0);
    ASSERT_GE(testsupport::PlayUntilGate([&](double s) { ctx.Simulate(s); }), 0) << "the snake died";
    ASSERT_TRUE(stage().GateShown());
    engine::GameObject* gate = stage().levelPassGo.Get();
    ASSERT_TRUE(testsupport::SteerHeadTo(
        gate->transform().position(), [&](double s) { ctx.Simulate(s); },
        [&] { return play().GetState() == PlayManager::PlayState::Passed; }));
}
