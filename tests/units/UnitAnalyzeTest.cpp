#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/GameWiring.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "support/TestContext.h"
#include "units/CirclePatrolCmd.h"
#include "units/LinePatrolCmd.h"
#include "units/TrackTargetCmd.h"
#include "units/UnitArena.h"
#include "units/UnitConfigData.h"

namespace {

std::vector<std::string> AffectTypes(const Unit& unit) {
    std::vector<std::string> out;
    // A handle that is gone still takes a place in the list, so the order check notices it.
    for (const auto& aff : unit.affs) out.emplace_back(aff ? aff->TypeName() : "(gone)");
    return out;
}

TEST(UnitAnalyze, AShippedMonsterBecomesAUnitWithItsTemplatesAffectsThenTheMoverAndTheBite) {
    struct Case {
        const char* path;
        const char* patrol;
        float height;  // half the model's x scale
        float patrolSpeed;
    };
    for (const Case& c :
         {Case{"SceneObject/Monster/MonsterUseing/monster_germ_small", "LinePatrolCmd", 0.5f, 3.0f},
          Case{"SceneObject/Monster/MonsterUseing/monster_sticky_big", "CirclePatrolCmd", 0.9f, 2.3f}}) {
        SCOPED_TRACE(c.path);
        UnitArena arena;
        WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
        engine::Resources::SetRoot(TestContext::AssetsDir());
        engine::GameObject* monster = engine::Instantiate(engine::Resources::Load(c.path));
        ASSERT_NE(monster, nullptr);
        Unit* unit = monster->GetComponent<Unit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(AffectTypes(*unit), (std::vector<std::string>{
                                          "GS2.CmdExecuterAffect", "CmdMoveBuffAffect", "LookAtMoverAffect",
                                          c.patrol, "TrackTargetCmd", "LineMoveRigiAffect", "BiteUnitCmd"}));
        EXPECT_NE(monster->GetComponent<UnitConfigData>(), nullptr);
        EXPECT_FLOAT_EQ(monster->GetComponent<LineMoveRigiAffect>()->y, c.height);
        // The template's values reach the commands: it patrols at its speed at its height.
        arena.Simulate(1.0);
        EXPECT_EQ(UnitArena::Running(*unit), c.patrol) << "no segment is in reach";
        EXPECT_NEAR(UnitArena::Velocity(*unit).magnitude(), c.patrolSpeed, 1e-2f);
        EXPECT_NEAR(monster->transform().position().y, c.height, 1e-3f);
        EXPECT_FLOAT_EQ(unit->GetAffet<TrackTargetCmd>()->radius, 8.0f);
    }
}

}  // namespace
