/*
 * Measures what the engine's runtime adds to the cost of a physics step over plain Bullet. One
 * read-only layout feeds two scene types with the same interface, a default constructor and
 * Step(), so the timing templates can drive either one. Two benchmarks time the scenes separately;
 * the third runs both in one iteration and divides the summed times, which makes its ratio less
 * sensitive to drift in machine speed. A setting changed in one scene has to be matched in the
 * other, or the ratio compares different simulations.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// 300 dynamic spheres falling into a pit of 40 static boxes (a floor of 6 x 6 tiles and four
// walls), stepped through the engine's runtime and, side by side, as the same bodies in a bare
// Bullet world with the same settings. Each iteration builds both scenes afresh (untimed) and
// times kSteps fixed steps of each, so both measure the same phase of the simulation.

namespace {

constexpr int kSpheres = 300;
// 100 steps of 0.02 s cover 2 simulated seconds. The top layer starts at y = 4 and would fall
// freely to the floor in about 0.84 s, so the timed span holds both falling and piled-up spheres.
constexpr int kSteps = 100;
constexpr float kDt = 0.02f;

struct Layout {
    struct Box {
        btVector3 position;
        btVector3 size;
    };
    std::vector<Box> boxes;
    std::vector<btVector3> spheres;
    Layout() {
        // Tile centres run from -7.5 to 7.5 in steps of 3, so the floor spans -9 to 9 on both axes
        // with its top at y = 0.
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                boxes.push_back({btVector3(-7.5f + 3.0f * i, -0.5f, -7.5f + 3.0f * j), btVector3(3, 1, 3)});
            }
        }
        // The walls' inner faces lie at 9, flush with the floor's edge, and they reach up to y =
        // 4.5.
        boxes.push_back({btVector3(9.5f, 2, 0), btVector3(1, 5, 18)});
        boxes.push_back({btVector3(-9.5f, 2, 0), btVector3(1, 5, 18)});
        boxes.push_back({btVector3(0, 2, 9.5f), btVector3(18, 5, 1)});
        boxes.push_back({btVector3(0, 2, -9.5f), btVector3(18, 5, 1)});
        // The index splits into column, row and layer: i = 299 gives column 9, row 9, layer 2,
        // hence (7.0, 4.0, 6.5) with a shift of 0.5. As 100 is not a multiple of 7, the shift
        // differs between layers, so spheres do not stack exactly above one another.
        for (int i = 0; i < kSpheres; ++i) {
            float x = -7.0f + static_cast<float>(i % 10) * 1.5f + 0.1f * static_cast<float>(i % 7);
            float z = -7.0f + static_cast<float>((i / 10) % 10) * 1.5f;
            float y = 1.0f + static_cast<float>(i / 100) * 1.5f;
            spheres.push_back(btVector3(x, y, z));
        }
    }
};

// Built on first use and then shared, so both scene types read identical positions.
const Layout& Scene() {
    static const Layout layout;
    return layout;
}

struct RuntimeScene {
    std::unique_ptr<engine::Context> ctx;
    RuntimeScene() {
        ctx = std::make_unique<engine::Context>();
        engine::Log::SetEnabled(false);
        for (const auto& b : Scene().boxes) {
            auto& go = ctx->scene().CreateGameObject("Box");
            go.transform().SetPosition({b.position.x(), b.position.y(), b.position.z()});
            go.AddComponent<engine::BoxCollider>().SetSize({b.size.x(), b.size.y(), b.size.z()});
        }
        for (const auto& p : Scene().spheres) {
            auto& go = ctx->scene().CreateGameObject("Ball");
            go.transform().SetPosition({p.x(), p.y(), p.z()});
            go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
            go.AddComponent<engine::Rigidbody>();
        }
        ctx->Step(0.0);  // Start calls, no fixed step
    }
    void Step() { ctx->Step(kDt); }
};

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene() {
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        // With the threshold at 0, overlap is corrected apart from the velocities for every
        // penetrating contact, not just for those beyond Bullet's default depth.
        world.getSolverInfo().m_splitImpulse = true;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        // Bounds of inactive objects are not recomputed in each step, so a static box must have
        // its transform before it is added to the world.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const auto& b : Scene().boxes) {
            // Bullet takes half extents: a 3 x 1 x 3 tile becomes 1.5, 0.5, 1.5.
            boxShapes.push_back(std::make_unique<btBoxShape>(b.size * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxShapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), b.position));
            o->setFriction(0.6f);
            world.addCollisionObject(o.get());
            statics.push_back(std::move(o));
        }
        btVector3 inertia;
        sphere.calculateLocalInertia(1.0f, inertia);
        // Bullet scales angular velocity by (1 - damping)^dt per step. This value, about 0.0488,
        // turns that factor into 1 / (1 + 0.05 * dt), or 1 / 1.001 here.
        const float angularDamping = 1.0f - std::pow(1.0f + 0.05f * kDt, -1.0f / kDt);
        for (const auto& p : Scene().spheres) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
            // There is no motion state, so the body takes its starting pose from this field.
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), p);
            info.m_friction = 0.6f;
            info.m_angularDamping = angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // Members are destroyed in reverse order, bodies and statics before the world, so they must
    // leave it here while the world's pointers to them are still valid.
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    // Zero substeps makes Bullet advance by exactly kDt in one step, without accumulating or
    // interpolating time.
    void Step() { world.stepSimulation(kDt, 0, kDt); }
};

template <typename S>
double TimeSteps(S& scene) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Steps a fresh scene of kind S per iteration; building and tearing it down is not timed.
template <typename S>
void StepFreshScenes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<S>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->Step();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    // Counts steps rather than scenes, so the reported rate is steps per second.
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_PhysicsStep_Runtime(benchmark::State& state) {
    StepFreshScenes<RuntimeScene>(state);
}

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    StepFreshScenes<BareScene>(state);
}

// Both in every iteration, alternating which goes first; reports time per step and the ratio
// (target: ratio <= 1.1).
void BM_PhysicsStep_RuntimeOverBare(benchmark::State& state) {
    double ours = 0.0;
    double bare = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        auto runtime = std::make_unique<RuntimeScene>();
        auto plain = std::make_unique<BareScene>();
        double a = 0.0, b = 0.0;
        // Swapping the order each iteration keeps the effects of running first, such as cold
        // caches, from falling on one side alone.
        if (oursFirst) {
            a = TimeSteps(*runtime);
            b = TimeSteps(*plain);
        } else {
            b = TimeSteps(*plain);
            a = TimeSteps(*runtime);
        }
        oursFirst = !oursFirst;
        ours += a;
        bare += b;
        // Under manual timing only this sum counts, so building and destroying the scenes stays
        // out of the result and out of the minimum run time.
        state.SetIterationTime(a + b);
        plain.reset();
        runtime.reset();
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["runtime_us_per_step"] = ours / steps * 1e6;
    state.counters["bare_us_per_step"] = bare / steps * 1e6;
    state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
}

}  // namespace

BENCHMARK(BM_PhysicsStep_Runtime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_RuntimeOverBare)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
