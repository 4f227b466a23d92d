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
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

/// A square loop of half-size `r` around `p`.
std::vector<engine::Vector3> LoopAround(engine::Vector3 p, float r = 1.5f) {
    return {{p.x - r, 0, p.z - r}, {p.x + r, 0, p.z - r}, {p.x + r, 0, p.z + r}, {p.x - r, 0, p.z + r}};
}

class LevelPassScenario : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        PlayerManager::Settings profile;
        profile.dataDir = data.path();
        PlayerManager::SetInstance(std::make_unique<PlayerManager>(std::move(profile)));
        GameManager::Settings().isDebug = false;
        GameManager::Init();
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

    int kills = 0;
    for (int round = 0; round < 240 && !stage().GateShown(); ++round) {
        // Each round: a loop around every monster that can be enclosed, then one around every
        // star that has come to rest.
        for (Monster* m : stage().GetAllMoster()) {
            if (!m->CanCheckCircle()) continue;
            const bool alive = m->gameObject().activeInHierarchy();
            stage().OnCircle(LoopAround(m->transform().position()));
            if (alive && !m->gameObject().activeInHierarchy()) ++kills;
        }
        ctx.Simulate(0.5);
        std::vector<engine::Vector3> resting;
        for (const auto& ref : SpawnManager::Instance().allStar) {
            Star* star = ref.Get();
            if (star && star->CanGetReward() && star->starFallComponent && star->starFallComponent->IsStop())
                resting.push_back(star->transform().position());
        }
        for (engine::Vector3 p : resting) stage().OnCircle(LoopAround(p, 0.8f));
        ASSERT_FALSE(stage().GetSnake()->IsDead) << "round " << round;
    }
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

    // The gate stands still; the head is brought against it, and the contact passes the level.
    SnakeHead* head = stage().GetSnake()->GetSnakeHead();
    ASSERT_NE(head, nullptr);
    gate->transform().SetPosition(head->transform().position());
    ctx.Frames(3);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Passed);
    EXPECT_EQ(PlayerManager::GetInstance().GetCurrentLevel(), levelBefore + 1);
}
