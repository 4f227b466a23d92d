/*
 * Lets monsters move in a simulated arena and checks which command is running and what velocity
 * results. Configuration components are attached in the callback given to the arena when it makes
 * the monster; the commands come from them. A test then advances time, reads the unit and perhaps
 * moves a segment before advancing again. The first tests cover the patrols alone, the fixture
 * covers the chase and how it shares the unit with a patrol, a bite, the slow-down and the snake's
 * folding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "units/BiteUnitCmd.h"
#include "units/CirclePatrolCD.h"
#include "units/CirclePatrolCmd.h"
#include "units/CmdExecuterAffect.h"
#include "units/LinePatrolCD.h"
#include "units/LinePatrolCmd.h"
#include "units/LookAtMoverAffect.h"
#include "units/LookAtMoverCD.h"
#include "units/TrackTargetCD.h"
#include "units/TrackTargetCmd.h"
#include "units/UnitArena.h"

using engine::Vector3;

namespace {

void LinePatrol(engine::GameObject& go, float speed) {
    go.AddComponent<LinePatrolCD>().speed = speed;
}

void CirclePatrol(engine::GameObject& go, float speed, float degreesPerSecond, float idleTime) {
    auto& cd = go.AddComponent<CirclePatrolCD>();
    cd.moveSpeed = speed;
    cd.angleSpeed = {0, degreesPerSecond, 0};
    cd.idleTime = idleTime;
}

// A chase starts within radius and is given up beyond radiusOut; the gap between them keeps a
// target near the edge from being picked up and dropped in turn.
void Tracker(engine::GameObject& go, float radius, float radiusOut, float speed) {
    auto& cd = go.AddComponent<TrackTargetCD>();
    cd.radius = radius;
    cd.radiusOut = radiusOut;
    cd.moveSpeed = speed;
}

std::string Running(Unit& unit) {
    return UnitArena::Running(unit);
}

// Uses the velocity, not the facing, so it tells something only while the unit moves.
Vector3 Direction(Unit& unit) {
    return UnitArena::Flat(UnitArena::Velocity(unit)).normalized();
}

TEST(Patrol, FromRestMovesAlongTheFacingAtItsSpeed) {
    struct Case {
        Vector3 facing;
        float speed;
    };
    for (const Case& c :
         {Case{{1, 0, 0}, 3}, Case{{0, 0, -1}, 1.5f}, Case{Vector3{1, 0, 1}.normalized(), 2}}) {
        UnitArena arena;
        Unit& unit =
            arena.Monster({0, 0, 0}, c.facing, [&](engine::GameObject& go) { LinePatrol(go, c.speed); });
        arena.Simulate(1.0);
        EXPECT_EQ(Running(unit), "LinePatrolCmd");
        EXPECT_NEAR(UnitArena::Velocity(unit).magnitude(), c.speed, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(Direction(unit), c.facing), 1.0f, 1e-4f);
        // Moved along the facing, at the kept height.
        const Vector3 p = unit.transform().position();
        // The tolerance is a tenth of a second of travel: 0.3 at speed 3.
        EXPECT_NEAR(Vector3::Dot(UnitArena::Flat(p), c.facing), c.speed * 1.0f, 0.1f * c.speed);
        // The arena was asked for y = 0, yet the unit must settle at its own height.
        EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    }
}

TEST(Patrol, AUnitPlacedByItsTransformStaysThereAtItsHeight) {
    // As the pool and the spawner do: woken at the parking place, then placed by the transform
    // alone, off the unit's height, before the body has caught up.
    UnitArena arena;
    Unit& unit = arena.Monster({0, 0, 0}, {1, 0, 0}, [](engine::GameObject& go) { LinePatrol(go, 2); });
    arena.Simulate(0.2);
    unit.gameObject().SetActive(false);
    unit.transform().SetPosition({100, 100, 100});
    unit.gameObject().SetActive(true);
    // Set after waking, while the body may still be at the parking place. Were that to win, x
    // would end near 101; from the new place, half a second at speed 2 gives 5 + 1 = 6. The y of 3
    // must give way to 0.5.
    unit.transform().SetPosition({5, 3, -5});
    arena.Simulate(0.5);
    const Vector3 p = unit.transform().position();
    EXPECT_NEAR(p.x, 6.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    EXPECT_NEAR(p.z, -5.0f, 1e-3f);
}

TEST(Patrol, LineBouncesOffAWall) {
    UnitArena arena;
    arena.StaticBox("Wall", {4, 0.5f, 0}, {1, 2, 10}, engine::LayerMask::Wall);
    Unit& unit = arena.Monster({0, 0, 0}, {1, 0, 0}, [](engine::GameObject& go) { LinePatrol(go, 3); });
    arena.Simulate(2.0);
    // Without the wall, 2 s at speed 3 would bring the unit to x = 6. The bounce turns the
    // direction round and keeps the speed.
    EXPECT_NEAR(UnitArena::Velocity(unit).x, -3.0f, 1e-2f);
    EXPECT_LT(unit.transform().position().x, 3.0f);
}

TEST(Patrol, BothPatrolsTakeTurnsAfterTheirIdleTimes) {
    UnitArena arena;
    Unit& unit = arena.Monster({0, 0, 0}, {0, 0, 1}, [](engine::GameObject& go) {
        LinePatrol(go, 2);
        CirclePatrol(go, 2, 80, 2);
    });
    std::vector<std::pair<std::string, double>> changes;
    std::string last;
    // One step at a time, so that a change is stamped with the step it happened in. The number of
    // steps matters: going by the earlier turns, a fifth change would follow near 14.08 s and
    // break the count of four.
    for (int i = 0; i < 700; ++i) {
        arena.Simulate(UnitArena::kStep);
        if (Running(unit) != last) {
            last = Running(unit);
            changes.emplace_back(last, arena.ctx.time().fixedTime);
        }
    }
    // The arc patrol (added later) starts; the line patrol takes over after 5 s idle, the arc after
    // its own 2 s, and so on.
    ASSERT_EQ(changes.size(), 4u);
    const char* expected[] = {"CirclePatrolCmd", "LinePatrolCmd", "CirclePatrolCmd", "LinePatrolCmd"};
    const double at[] = {0.02, 5.02, 7.04, 12.06};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, expected[i]) << i;
        EXPECT_NEAR(changes[i].second, at[i], 0.03) << i;
    }
}

TEST(Patrol, ArcTurnsTheHeadingAtItsAngleSpeed) {
    UnitArena arena;
    Unit& unit =
        arena.Monster({0, 0, 0}, {0, 0, 1}, [](engine::GameObject& go) { CirclePatrol(go, 2, 90, 3.5f); });
    // The first 0.1 s gets the unit moving, as a resting unit has no direction to compare with.
    // One more second at 90 degrees per second is then a quarter turn.
    arena.Simulate(0.1);
    const Vector3 before = Direction(unit);
    arena.Simulate(1.0);
    // Positive turns about y take forward towards right.
    EXPECT_NEAR(Vector3::SignedAngle(before, Direction(unit), Vector3::up()), 90.0f, 1.0f);
    EXPECT_NEAR(UnitArena::Velocity(unit).magnitude(), 2.0f, 1e-3f);
}

// Build comes first, then the test sets the segment; placing it needs both. The unit patrols along
// +z at 2 and chases at 4, so speed and direction tell the two commands apart.
struct Chase : ::testing::Test {
    UnitArena arena;
    Unit* unit = nullptr;
    engine::GameObject* segment = nullptr;

    void Build(bool turning = false) {
        unit = &arena.Monster({0, 0, 0}, {0, 0, 1}, [&](engine::GameObject& go) {
            // Added before the others, so that the turning affect exists before the mover it has
            // to follow.
            if (turning) go.AddComponent<LookAtMoverCD>().MaxSpeed = 5;
            LinePatrol(go, 2);
            Tracker(go, 5, 8, 4);
        });
    }
    float DistanceToSegment() const {
        return (UnitArena::Flat(segment->transform().position()) -
                UnitArena::Flat(unit->transform().position()))
            .magnitude();
    }
    // Measures from where the unit is now and puts the segment on the +x side, across the patrol's
    // direction.
    void PlaceSegmentAt(float distance) {
        segment->transform().SetPosition(unit->transform().position() + Vector3{distance, 0, 0});
    }
};

TEST_F(Chase, StartsWithinRadiusKeepsTheTargetToRadiusOutThenThePatrolTakesOver) {
    Build();
    segment = &arena.Segment({6, 0, 0});
    arena.Simulate(0.5);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd") << "6 is beyond the radius 5";
    PlaceSegmentAt(4.5f);
    arena.Simulate(0.1);
    EXPECT_EQ(Running(*unit), "TrackTargetCmd");
    EXPECT_NEAR(Vector3::Dot(Direction(*unit), {1, 0, 0}), 1.0f, 1e-3f);
    EXPECT_NEAR(UnitArena::Velocity(*unit).magnitude(), 4.0f, 1e-3f);
    // Between radius and radiusOut the target is kept.
    PlaceSegmentAt(7.5f);
    arena.Simulate(0.1);
    EXPECT_EQ(Running(*unit), "TrackTargetCmd");
    // Beyond radiusOut it is dropped, the tracker asks 0 and the patrol takes over from rest,
    // along the facing.
    PlaceSegmentAt(9.0f);
    arena.Simulate(0.1);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd");
    EXPECT_EQ(unit->GetAffet<TrackTargetCmd>()->Priority(), 0);
    EXPECT_NEAR(Vector3::Dot(Direction(*unit), {0, 0, 1}), 1.0f, 1e-3f);
    // A new target within reach is not chased until the tracker's idle time has passed.
    PlaceSegmentAt(3.0f);
    // The unit walks 2 * 4 = 8 along z meanwhile, which leaves the segment about 8.5 away. It is
    // therefore placed again before the tracker's idle time, which ends between the two checks,
    // runs out.
    arena.Simulate(4.0);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd");
    PlaceSegmentAt(3.0f);
    arena.Simulate(1.2);
    EXPECT_EQ(Running(*unit), "TrackTargetCmd");
}

TEST_F(Chase, WithTheSlowDownOnRunsAtTheSlowedSpeedInTheChaseDirection) {
    Build();
    segment = &arena.Segment({3, 0, 4});
    // 1.5 is the speed itself, not a factor: the chase must run at 1.5 and not at 4 * 1.5 = 6.
    UnitArena::SlowDown(*unit, true, 1.5f);
    arena.Simulate(0.2);
    ASSERT_EQ(Running(*unit), "TrackTargetCmd");
    const Vector3 towards =
        UnitArena::Flat(segment->transform().position() - unit->transform().position()).normalized();
    EXPECT_NEAR(UnitArena::Velocity(*unit).magnitude(), 1.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(Direction(*unit), towards), 1.0f, 1e-3f);
    UnitArena::SlowDown(*unit, false, 1);
    arena.Simulate(0.1);
    EXPECT_NEAR(UnitArena::Velocity(*unit).magnitude(), 4.0f, 1e-3f);
}

TEST_F(Chase, ABiteHoldsTheMonsterStillAndWhenItLetsGoThePatrolResumes) {
    Build();
    segment = &arena.Segment({3, 0, 0});
    arena.Simulate(0.2);
    ASSERT_EQ(Running(*unit), "TrackTargetCmd");
    UnitArena::Bite(*unit, *segment);
    // Checked before time advances: the tracker goes idle within the bite call, not at the next
    // decision.
    EXPECT_EQ(unit->GetAffet<TrackTargetCmd>()->StateRun(), GS2::RunState::Idle)
        << "the tracker stops itself";
    arena.Simulate(0.5);
    EXPECT_EQ(Running(*unit), "BiteUnitCmd");
    EXPECT_LT(UnitArena::Velocity(*unit).magnitude(), 1e-4f);
    // A bite by another monster changes nothing for this one.
    Unit& other = arena.Monster({-10, 0, -10}, {0, 0, 1});
    // The bite events reach more than one monster, so a unit must react only to its own.
    UnitArena::LetGo(other);
    arena.Simulate(0.1);
    EXPECT_EQ(Running(*unit), "BiteUnitCmd");
    UnitArena::LetGo(*unit);
    arena.Simulate(0.04);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd");
}

TEST_F(Chase, WhileTheSnakeFoldsNoChaseStartsAndARunningOneDropsItsTarget) {
    Build();
    segment = &arena.Segment({3, 0, 0});
    arena.folding = true;
    // The stage's look-up already answers nothing while folding; the tracker must hold on its own.
    arena.segments.clear();
    // Replaces the look-up with one that returns the segment whatever the distance or the folding,
    // so only the tracker's own folding check can prevent the chase.
    BattleToolsIOC::Instance().GetUnit = [&](Vector3, float, int, std::vector<engine::GameObject*>& out) {
        out.push_back(segment);
    };
    arena.Simulate(0.5);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd");
    arena.folding = false;
    arena.Simulate(0.1);
    ASSERT_EQ(Running(*unit), "TrackTargetCmd");
    arena.folding = true;
    arena.Simulate(0.1);
    EXPECT_EQ(Running(*unit), "LinePatrolCmd");
}

TEST_F(Chase, AChasingMonsterTurnsTowardsItsDirectionOfTravel) {
    Build(true);
    segment = &arena.Segment({4, 0, 0.5f});
    ASSERT_EQ(unit->GetAffet<LookAtMoverAffect>()->Mover(), unit->GetAffet<LineMoveRigiAffect>())
        << "the turning affect finds the mover attached after it";
    // The unit starts facing +z with the segment about 83 degrees to its right, so it has to turn
    // most of a right angle in this time.
    arena.Simulate(0.6);
    ASSERT_EQ(Running(*unit), "TrackTargetCmd");
    EXPECT_LT(Vector3::Angle(UnitArena::Flat(unit->transform().forward()), Direction(*unit)), 5.0f);
}

}  // namespace
