// Level 1 of the shipped data, played so that every star a monster scatters is left to vanish:
// once the stars still to be had cannot open the gate, the level sends another wave of its own
// monsters, and taking their stars still opens the gate and passes the level.
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameComponents.h"
#include "core/startup/GameManager.h"
#include "elements/monster/Monster.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "support/LevelPlaythrough.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

class StarShortageScenario : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        PlayerManager::Settings profile;
        profile.dataDir = data.path();
        PlayerManager::SetInstance(std::make_unique<PlayerManager>(std::move(profile)));
        GameManager::Settings().isDebug = false;
        GameManager::Init();
        PlayerManager::GetInstance().SetIsNewPlay(false);
        ctx.Frames(5);
    }
    StageManager& stage() { return StageManager::GetInstance(); }
    PlayManager& play() { return PlayManager::GetInstance(); }
    void Step(double seconds) { ctx.Simulate(seconds); }
    /// Loops around every monster that can be enclosed; stars are left where they fall.
    void KillMonsters() {
        for (Monster* m : stage().GetAllMoster()) {
            if (m->CanCheckCircle()) stage().OnCircle(testsupport::LoopAround(m->transform().position()));
        }
    }
    bool AllWavesOutAndDead() {
        return stage().isWave &&
               stage().AllMonsterData.find(stage().monsterWaveIndex) == stage().AllMonsterData.end() &&
               stage().MonsterCount() == 0;
    }

    testsupport::TempDir data;
    TestContext ctx;
};

}  // namespace

TEST_F(StarShortageScenario, StarsLeftToVanishBringAnotherWaveAndTheLevelStillPasses) {
    play().StartGame(1);
    Step(2);
    ASSERT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    const int target = play().GetPassRewardCount();
    const int lastWave = stage().AllMonsterData.rbegin()->first;
    EXPECT_GE(stage().StarsStillToBeHad(), target) << "the level's data gives too few stars";

    for (int round = 0; round < 400 && !AllWavesOutAndDead(); ++round) {
        KillMonsters();
        Step(0.5);
    }
    ASSERT_TRUE(AllWavesOutAndDead());
    ASSERT_FALSE(stage().GetSnake()->IsDead);
    ASSERT_GT(SpawnManager::Instance().StarCount(), 0);

    // Every star lying has vanished 15 s after its throw; no stars are left, too few were taken.
    for (int i = 0; i < 40 && SpawnManager::Instance().StarCount() > 0; ++i) Step(0.5);
    const int collected = RewardManager::GetInstance().GetRewardCount();
    ASSERT_LT(collected, target) << "the head took enough stars by itself";
    ASSERT_FALSE(stage().GateShown());
    ASSERT_GT(stage().AllMonsterData.rbegin()->first, lastWave) << "no wave was added";
    EXPECT_GE(collected + stage().StarsStillToBeHad(), target);

    // The added wave arrives after the usual delay, and its stars open the gate.
    Step(7);
    EXPECT_GT(stage().MonsterCount(), 0);
    ASSERT_GE(testsupport::PlayUntilGate([&](double s) { Step(s); }), 0) << "the snake died";
    ASSERT_TRUE(stage().GateShown());
    engine::GameObject* gate = stage().levelPassGo.Get();
    ASSERT_TRUE(testsupport::SteerHeadTo(
        gate->transform().position(), [&](double s) { Step(s); },
        [&] { return play().GetState() == PlayManager::PlayState::Passed; }));
}
