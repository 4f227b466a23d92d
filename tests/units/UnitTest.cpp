/*
 * Checks how a unit passes on physics contacts, finds its affects by type and gives them up when
 * its object is destroyed. Each test builds its own `UnitArena`, adds monsters whose
 * configurations go on before `UnitAnalyze` runs, and then inspects the resulting unit. Where
 * behaviour needs time, `Simulate` must come before the checks, since contacts and commands arise
 * only as the scene steps. The arena wires its target look-up into the shared `BattleToolsIOC`
 * instance, so the last test also checks that the unit's bite events are left without listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "units/BiteUnitCmd.h"
#include "units/CmdExecuterAffect.h"
#include "units/CmdMoveBuffAffect.h"
#include "units/CmdMoveBuffCD.h"
#include "units/IMover.h"
#include "units/IMoverBuff.h"
#include "units/LinePatrolCD.h"
#include "units/TrackTargetCD.h"
#include "units/TrackTargetCmd.h"
#include "units/UnitArena.h"

using engine::Vector3;

namespace {

TEST(Unit, ContactsOnTheFloorLayerReachNoAffect) {
    UnitArena arena;
    // The near face is at x = 2.5, so the walker's sphere of radius 0.5 touches it with its centre
    // at x = 2.
    arena.StaticBox("Wall", {3, 0.5f, 0}, {1, 2, 10}, engine::LayerMask::Wall);
    // Same size and trigger setting as the pickup below; only the layer differs, so the pickup
    // shows that a trigger crossed on this path does get reported.
    arena.StaticBox("FloorPad", {-6, 0.5f, 2}, {1, 2, 1}, engine::LayerMask::Floor, true);
    arena.StaticBox("Pickup", {-6, 0.5f, -2}, {1, 2, 1}, engine::LayerMask::Default, true);
    // Patrols along +x into the wall, then back; the two triggers lie off its line, so a second
    // unit walks through them.
    Unit& walker = arena.Monster({0, 0, 0}, {1, 0, 0},
                                 [](engine::GameObject& go) { go.AddComponent<LinePatrolCD>().speed = 3; });
    Unit& crosser = arena.Monster({-6, 0, -4}, {0, 0, 1},
                                  [](engine::GameObject& go) { go.AddComponent<LinePatrolCD>().speed = 3; });
    // Enter and stay both write here, so repeats are expected; the checks ask only whether an
    // entry is present.
    std::vector<std::string> seen;
    for (Unit* u : {&walker, &crosser}) {
        u->CollisionEnterAction.Add(
            [&](const engine::Collision& c) { seen.push_back("collision " + c.gameObject->name()); });
        u->CollisionStayAction.Add(
            [&](const engine::Collision& c) { seen.push_back("collision " + c.gameObject->name()); });
        u->TriggerEnterAction.Add([&](engine::Collider& o) { seen.push_back("trigger " + o.name()); });
        u->TriggerStayAction.Add([&](engine::Collider& o) { seen.push_back("trigger " + o.name()); });
    }
    arena.Simulate(2.5);
    auto saw = [&](const std::string& what) {
        return std::find(seen.begin(), seen.end(), what) != seen.end();
    };
    EXPECT_TRUE(saw("collision Wall"));
    EXPECT_TRUE(saw("trigger Pickup"));
    EXPECT_FALSE(saw("collision Floor")) << "every unit rests on the floor the whole time";
    EXPECT_FALSE(saw("trigger FloorPad"));
}

TEST(Unit, GetAffetFindsTheFirstAffectOfATypeOrInterface) {
    UnitArena arena;
    Unit& unit = arena.Monster({0, 0, 0}, {0, 0, 1}, [](engine::GameObject& go) {
        go.AddComponent<CmdMoveBuffCD>();
        go.AddComponent<TrackTargetCD>();
    });
    // Component order: the move buff, the tracker (which made the executor first), then what
    // UnitAnalyze adds: the rigid-body mover and the bite command.
    EXPECT_EQ(unit.GetAffet<IMover>(), unit.GetAffet<LineMoveRigiAffect>());
    EXPECT_EQ(unit.GetAffet<IMoverBuff>(), unit.GetAffet<CmdMoveBuffAffect>());
    // Both commands match the base type `CmdAffect`, so component order decides which one is
    // returned.
    EXPECT_EQ(unit.GetAffet<GS2::CmdAffect>(), unit.GetAffet<TrackTargetCmd>())
        << "the first command, not the bite";
    EXPECT_NE(unit.GetAffet<BiteUnitCmd>(), nullptr);
    // Returning the buff must also take it out of interface look-ups, not just look-ups by its own
    // type.
    unit.ReturnGOAff(*unit.GetAffet<CmdMoveBuffAffect>());
    EXPECT_EQ(unit.GetAffet<IMoverBuff>(), nullptr);
}

TEST(Unit, DestroyingTheObjectRemovesEveryAffectLastFirstAndLeavesNoListener) {
    UnitArena arena;
    Unit& unit = arena.Monster({0, 0, 0}, {0, 0, 1}, [](engine::GameObject& go) {
        go.AddComponent<CmdMoveBuffCD>();
        go.AddComponent<TrackTargetCD>();
    });
    // Two units from the monster, this gives the tracker a target the arena's look-up can return.
    engine::GameObject& segment = arena.Segment({2, 0, 0});
    arena.Simulate(0.1);
    // The removal order below depends on a running tracker, so the test stops here if it is not.
    ASSERT_EQ(unit.GetAffet<TrackTargetCmd>()->StateRun(), GS2::RunState::Running);
    std::vector<std::string> removed;
    // Added after the simulation, so the list holds only removals from here on.
    unit.delAffectEvent.Add([&](AffectBase* a) { removed.emplace_back(a->TypeName()); });
    // Destruction finishes within this call, so the list can be compared at once; `unit` must not
    // be used afterwards.
    arena.scene().DestroyImmediate(&unit.gameObject());
    // The running tracker stops on the way and takes its move buff along.
    EXPECT_EQ(removed, (std::vector<std::string>{"CmdMoveBuffAffect", "BiteUnitCmd", "LineMoveRigiAffect",
                                                 "TrackTargetCmd", "GS2.CmdExecuterAffect"}));
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    EXPECT_TRUE(tools.BiteOne.Empty());
    EXPECT_TRUE(tools.OpenMouth.Empty());
    // A bite raised after the monster is gone reaches nothing.
    tools.BiteOne.Invoke(nullptr, &segment);
    arena.Simulate(0.1);
}

}  // namespace
