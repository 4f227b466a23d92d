/*
 * Starts level 1 with the stage's own services, takes a monster from the pool and sets it down
 * beside the moving snake. It must ignore the snake while that is folding and chase it afterwards,
 * at the template's speed and towards the segment the services report.
 */
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageTestContext.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "snake/Snake.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterAffect.h"
#include "units/Unit.h"

namespace {

// Gives an empty name when the unit has no executer, when nothing runs or when the first running
// command is gone.
std::string Running(Unit& unit) {
    auto* executer = unit.GetAffet<GS2::CmdExecuterAffect>();
    if (!executer || executer->runers.empty() || !executer->runers.front()) return "";
    return std::string(executer->runers.front()->TypeName());
}

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

// The game's own wiring: a pooled monster template on level 1 finds the real snake through the
// services the stage hands to the unit system.
TEST(StageChase, APooledMonsterChasesTheSnakeThroughTheStagesServices) {
    StageTestContext s;
    // The stage, then the pool, then the game: the snake and the monster taken below rely on these
    // having run.
    s.Start();
    ObjectPool::Instance().Init();
    PlayManager::GetInstance().StartGame(1);
    s.ctx.Simulate(1.0);
    Snake* snake = StageManager::GetInstance().GetSnake();
    ASSERT_TRUE(snake && snake->IsMoving);

    engine::GameObject* monster = ObjectPool::Instance().GetMonster("monster_germ_small", nullptr);
    ASSERT_NE(monster, nullptr);
    Unit* unit = monster->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr) << "built when the pool first woke the template";
    const engine::Vector3 head = snake->GetPosition();
    monster->GetComponent<engine::Rigidbody>()->SetPosition(head + engine::Vector3{5, 0, 0});

    // Folding: the stage answers no target, so no chase starts.
    snake->IsFolding = true;
    EXPECT_TRUE(BattleToolsIOC::Instance().IsSnakeFolding());
    s.ctx.Simulate(0.2);
    EXPECT_NE(Running(*unit), "TrackTargetCmd");

    snake->IsFolding = false;
    // The snake has moved on and the monster may have too, so the distance of 5 is set up again.
    monster->GetComponent<engine::Rigidbody>()->SetPosition(snake->GetPosition() + engine::Vector3{5, 0, 0});
    s.ctx.Simulate(0.2);
    ASSERT_EQ(Running(*unit), "TrackTargetCmd");
    std::vector<engine::GameObject*> found;
    BattleToolsIOC::Instance().GetUnit(monster->transform().position(), 8, 0, found);
    ASSERT_EQ(found.size(), 1u);
    const engine::Vector3 towards =
        Flat(found.front()->transform().position() - monster->transform().position());
    const engine::Vector3 v = Flat(monster->GetComponent<engine::Rigidbody>()->velocity());
    EXPECT_NEAR(v.magnitude(), 3.6f, 0.05f) << "the template's chase speed";
    // The snake keeps moving, so the direction may be off by up to about 25 degrees.
    EXPECT_GT(engine::Vector3::Dot(v.normalized(), towards.normalized()), 0.9f);
    EXPECT_TRUE(BattleToolsIOC::Instance().IsLifeUnit(found.front()));
}

}  // namespace
