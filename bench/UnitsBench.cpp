/*
 * Times two ways of steering the same monsters and reports their ratio. TimeSteps builds an Arena,
 * whose flag decides whether each monster gets the unit components or one DirectMonster, then
 * steps it; bodies, walls and snake path are the same in both. Each step places the snake segments
 * first and then advances the context, so the steering sees their new positions. The segment list
 * is shared: DirectMonster scans it through a pointer, the unit components through the GetUnit
 * callback. The benchmark sums both times over its iterations and divides them at the end.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterCD.h"
#include "units/CmdMoveBuffCD.h"
#include "units/LinePatrolCD.h"
#include "units/LookAtMoverCD.h"
#include "units/TrackTargetCD.h"
#include "units/UnitAnalyze.h"
#include "units/UnitComponents.h"

// 40 monsters as the shipped germ templates configure them (executor, move buff, turning, line
// patrol, chase) in a walled 30 x 30 arena with a 12-segment snake line sweeping across it, so
// monsters patrol, bounce, pick up and drop targets. Stepped through the unit system and, side by
// side, with the same bodies driven by one plain component per monster that does the same
// steering inline. The difference is what the unit system's events, affects and executor cost.

namespace {

constexpr int kMonsters = 40;
constexpr int kSegments = 12;
constexpr int kSteps = 200;
constexpr float kDt = 0.02f;
// kRadiusOut is larger than kRadius so that a target picked up at 8 is kept until 16; equal values
// would make a monster at the edge switch between chase and patrol.
constexpr float kPatrolSpeed = 3, kChaseSpeed = 3.6f, kRadius = 8, kRadiusOut = 16, kMaxTurn = 5;

/// The same steering as a germ's commands, written straight into one component.
class DirectMonster : public engine::Component {
public:
    // Points at the arena's own list and is not owned. It must be set before the first
    // FixedUpdate, which dereferences it unchecked.
    std::vector<engine::GameObject*>* segments = nullptr;

    void Awake() override { _body = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        const engine::Vector3 p = transform().position();
        if (_target && engine::Vector3::Distance(_target->transform().position(), p) > kRadiusOut)
            _target = nullptr;
        if (!_target) {
            // Takes the first segment in list order that is within range on the ground plane, not
            // the nearest, which matches what the arena's GetUnit returns.
            for (engine::GameObject* seg : *segments) {
                engine::Vector3 d = seg->transform().position() - p;
                if (d.x * d.x + d.z * d.z <= kRadius * kRadius) {
                    _target = seg;
                    break;
                }
            }
        }
        engine::Vector3 v;
        if (_target) {
            engine::Vector3 d = _target->transform().position() - p;
            d.y = 0;
            v = d.normalized() * kChaseSpeed;
            // Keeping the chase velocity as the heading lets a monster that loses its target
            // patrol on in the direction it last chased.
            _heading = v;
        } else {
            engine::Vector3 d = _heading.normalized();
            // With no heading yet, or after a chase that ended exactly on its target, the
            // direction is zero and the monster sets off the way it faces.
            if (d == engine::Vector3::zero()) d = transform().forward();
            v = {d.x * kPatrolSpeed, 0, d.z * kPatrolSpeed};
            _heading = v;
        }
        _body->SetVelocity(v);
        const engine::Vector3 n = _body->velocity().normalized();
        const engine::Vector3 f = transform().forward();
        const float a = engine::Vector3::Angle(n, f);
        // Below an angle of 5 the rate shrinks with the angle, from there on it is the full 5: an
        // angle of 4 gives 4 / 5 = 0.8, an angle of 90 gives 5.
        float rate = a < kMaxTurn ? a / kMaxTurn : kMaxTurn;
        // The cross product's y tells on which side of the facing the velocity lies. Moving along
        // +x while facing +z gives -1, so the rate stays positive and turns the body towards +x.
        if (engine::Vector3::Cross(n, f).y > 0) rate = -rate;
        _body->SetAngularVelocity({0, rate, 0});
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        if (c.contacts.empty() || c.gameObject->layer() == engine::LayerMask::Floor) return;
        // Reflects the stored heading rather than the body's velocity, which the contact may
        // already have changed. A heading of (3, 0, 0) against a normal of (-1, 0, 0) becomes (-3,
        // 0, 0). Patrol picks it up in the next FixedUpdate; a chase overwrites it.
        engine::Vector3 r = engine::Vector3::Reflect(_heading.normalized(), c.contacts.front().normal);
        r.y = 0;
        _heading = r * _heading.magnitude();
    }

private:
    engine::Rigidbody* _body = nullptr;
    engine::GameObject* _target = nullptr;
    engine::Vector3 _heading;
};

struct Arena {
    std::unique_ptr<engine::Context> ctx = std::make_unique<engine::Context>();
    std::vector<engine::GameObject*> segments;

    explicit Arena(bool units) {
        engine::Log::SetEnabled(false);
        engine::RegisterPhysicsComponents();
        RegisterUnitComponents();
        Box("Floor", {0, -0.5f, 0}, {30, 1, 30}, engine::LayerMask::Floor);
        // Walls 1 thick centred at 15.5 have their inner faces at 15, the floor's edge, and their
        // length of 32 closes the corners.
        Box("Wall", {15.5f, 0.5f, 0}, {1, 2, 32}, engine::LayerMask::Wall);
        Box("Wall", {-15.5f, 0.5f, 0}, {1, 2, 32}, engine::LayerMask::Wall);
        Box("Wall", {0, 0.5f, 15.5f}, {32, 2, 1}, engine::LayerMask::Wall);
        Box("Wall", {0, 0.5f, -15.5f}, {32, 2, 1}, engine::LayerMask::Wall);
        for (int i = 0; i < kSegments; ++i) {
            segments.push_back(&ctx->scene().CreateGameObject("segment"));
        }
        // Appends at most one segment and leaves the list untouched when none is in range. The
        // callback sits in a shared instance and captures this arena, so each new arena installs
        // its own.
        BattleToolsIOC::Instance().GetUnit = [this](engine::Vector3 p, float radius, int,
                                                    std::vector<engine::GameObject*>& out) {
            for (engine::GameObject* seg : segments) {
                engine::Vector3 d = seg->transform().position() - p;
                if (d.x * d.x + d.z * d.z <= radius * radius) {
                    out.push_back(seg);
                    return;
                }
            }
        };
        for (int i = 0; i < kMonsters; ++i) Monster(i, units);
        MoveSnake();
        // A step of zero time, taken once everything is placed, keeps start-up work out of the
        // timed steps.
        ctx->Step(0.0);
    }
    void Box(const char* name, engine::Vector3 p, engine::Vector3 size, int layer) {
        auto& go = ctx->scene().CreateGameObject(name);
        go.transform().SetPosition(p);
        go.SetLayer(layer);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    void Monster(int i, bool units) {
        auto& go = ctx->scene().CreateGameObject("monster");
        go.SetLayer(engine::LayerMask::GroundElement);
        // Rows of ten, 3 apart in x and 7 apart in z: i = 23 lands at x = -4, z = 2. The last
        // column is at x = 14, so a sphere of radius 0.5 still clears the wall at 15.
        go.transform().SetPosition(
            {-13.0f + 3.0f * static_cast<float>(i % 10), 0.5f, -12.0f + 7.0f * static_cast<float>(i / 10)});
        go.transform().SetEulerAngles({0, 37.0f * static_cast<float>(i), 0});
        go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(84);
        auto& model = ctx->scene().CreateGameObject("monster", &go.transform());
        ctx->scene().CreateGameObject("skin", &model.transform());
        // Everything above is common to both variants, child objects included, so only the
        // components added from here on can make the difference.
        if (!units) {
            go.AddComponent<DirectMonster>().segments = &segments;
            return;
        }
        go.AddComponent<CmdExecuterCD>();
        go.AddComponent<CmdMoveBuffCD>();
        go.AddComponent<LookAtMoverCD>().MaxSpeed = kMaxTurn;
        go.AddComponent<LinePatrolCD>().speed = kPatrolSpeed;
        auto& track = go.AddComponent<TrackTargetCD>();
        track.radius = kRadius;
        track.radiusOut = kRadiusOut;
        track.moveSpeed = kChaseSpeed;
        go.AddComponent<UnitAnalyze>();
    }
    /// The snake line sweeps back and forth across the arena.
    void MoveSnake() {
        // The path depends on the context's fixed time alone, so both variants meet the same
        // snake. Over 200 steps of 0.02 s the phase reaches 2.8, which takes x out to 12 and back
        // to about 4.
        const float t = static_cast<float>(ctx->time().fixedTime);
        const float x = 12.0f * std::sin(t * 0.7f);
        for (int i = 0; i < kSegments; ++i) {
            segments[static_cast<std::size_t>(i)]->transform().SetPosition(
                {x, 0.5f, -6.0f + static_cast<float>(i)});
        }
    }
    void Step() {
        MoveSnake();
        ctx->Step(kDt);
    }
};

/// Builds an arena (untimed), times kSteps fixed steps of it and throws it away. One context
/// at a time: a context is current from its construction until it goes.
double TimeSteps(bool units) {
    Arena arena(units);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) arena.Step();
    // The duration is computed before the arena is destroyed, so teardown is not timed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in every iteration, alternating which goes first; reports time per step and the ratio.
void BM_UnitsStep_UnitsOverDirect(benchmark::State& state) {
    double units = 0.0, direct = 0.0;
    // Swapping the order each time spreads the effects of running first, such as cold caches, over
    // both variants.
    bool unitsFirst = true;
    for (auto _ : state) {
        double a = 0.0, b = 0.0;
        if (unitsFirst) {
            a = TimeSteps(true);
            b = TimeSteps(false);
        } else {
            b = TimeSteps(false);
            a = TimeSteps(true);
        }
        unitsFirst = !unitsFirst;
        units += a;
        direct += b;
        state.SetIterationTime(a + b);
    }
    // Each iteration runs kSteps steps per variant, so 0.01 s for one variant in one iteration is
    // 50 us per step.
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["units_us_per_step"] = units / steps * 1e6;
    state.counters["direct_us_per_step"] = direct / steps * 1e6;
    state.counters["ratio"] = direct > 0.0 ? units / direct : 0.0;
}

}  // namespace

// Manual time is needed because building the arenas happens inside the benchmark loop and would
// otherwise be counted.
BENCHMARK(BM_UnitsStep_UnitsOverDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
