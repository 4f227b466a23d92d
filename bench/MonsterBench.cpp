// One fixed step of level 50's busiest wave: every monster of that wave alive (patrolling,
// chasing, biting as units) around a snake of 40 segments on a wide circle, through the game's
// whole frame (`Context::Step`, the object pool stocked as at startup), and side by side the bare
// Bullet step of the same bodies in the same state (copied over before each bare step, untimed).
// Reported: the whole frame, its fixed step (pending starts, every FixedUpdate, the timer's fixed
// channel, the physics step), the physics step alone (transform sync, the Bullet step, contacts
// and their delivery to the monsters and the snake), the bare step, and the ratios over the bare
// step. Target: fixed_ratio <= 1.5.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameComponents.h"
#include "elements/monster/BooldManager.h"
#include "elements/monster/Monster.h"
#include "elements/props/PropManager.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimerDriver.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"

namespace {

constexpr int kLevel = 50;
constexpr int kBodies = 40;
constexpr float kDt = 0.02f;
constexpr float kCircle = 8.0f;  // the snake's circle: its 40 bodies (36 units) never meet the head

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env)
        return std::filesystem::path(env) / "assets";
    return engine::Resources::DefaultRoot();
}

btVector3 Bt(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(engine::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

/// Level 50 loaded through the stage, its busiest wave spawned, a 40-body snake circling.
struct WaveScene {
    engine::Context ctx;
    std::unique_ptr<NorkCore::TimerDriver> timer;
    Snake* snake = nullptr;
    std::size_t monsters = 0;

    WaveScene() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(AssetsDir());
        RegisterGameComponents();
        timer = std::make_unique<NorkCore::TimerDriver>(ctx);
        auto& models = Tables::ModelManager::Instance();
        models.SetTextSource([dir = AssetsDir()](const std::string& path, std::string& why) {
            return Tables::ModelManager::ReadAssetText(dir, path, &why);
        });
        for (const char* name : {"Level", "Stone", "Level_50", "snake_skill_ap", "snake_skill_speed",
                                 "propitem", "snake_skill_money_range"})
            models.LoadCsvData(name);
        ConfigManager::GetInstance().Init();
        SnakeConfig& c = ConfigManager::GetInstance().GetSnakeConfig();
        c.InitLength = kBodies;
        // Nothing dies while measured: every step has the same bodies.
        c.HP = 1000000;
        BooldManager::GetInstance().Init();
        StageManager& stage = StageManager::GetInstance();
        stage.Init();
        SpawnManager::Init();
        PlayManager::GetInstance().Init();
        MonsterSkillManager::GetInstance().Init();
        PropManager::Instance().Init();
        ObjectPool::Instance().Init();
        bool loaded = false;
        stage.LoadNormalLevel(kLevel, [&](LevelBase*) { loaded = true; });
        for (int i = 0; i < 20 && !loaded; ++i) ctx.Step(1.0 / 60);
        snake = stage.GetSnake();
        snake->Create({{kCircle, 0, 0}, 0});
        snake->StartMove();
        while (snake->ChainLength() < kBodies + 1) Step();
        // The busiest wave, at points around the arena.
        std::size_t busiest = 0;
        for (const auto& [wave, list] : stage.AllMonsterData) {
            if (list.size() > stage.AllMonsterData[static_cast<int>(busiest)].size()) busiest = wave;
        }
        const auto wave = stage.AllMonsterData[static_cast<int>(busiest)];
        for (std::size_t i = 0; i < wave.size(); ++i) {
            MonsterDataTmp entry = wave[i];
            entry.modelTmp.enemyBlood = 1000000;
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(wave.size());
            stage.SpawnMonster(entry, {11.0f * std::cos(a), 0, 11.0f * std::sin(a)});
        }
        monsters = stage.GetAllMoster().size();
        for (int i = 0; i < 300; ++i) Step();  // chases and bites under way
    }
    void Step() {
        // Along the circle through the head's own position, pulled back onto the circle, so
        // slow-downs and pushes never tighten it into a loop.
        engine::Vector3 p = snake->GetPosition();
        float r = std::max(0.1f, std::sqrt(p.x * p.x + p.z * p.z));
        float pull = (kCircle - r) * 0.5f;
        snake->FaceTo({-p.z / r + pull * p.x / r, p.x / r + pull * p.z / r});
        ctx.Step(kDt);
    }
};

/// The same colliders in a bare Bullet world with the engine's settings. Before each step the
/// state of the game's bodies is copied in: poses, velocities, which colliders are enabled.
struct BareWorld {
    struct Entry {
        engine::Ref<engine::Collider> collider;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCompoundShape> offset;  // a centred shape shifted by the collider's centre
        std::unique_ptr<btCollisionObject> object;
        btRigidBody* body = nullptr;
        bool inWorld = false;
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<Entry> entries;

    explicit BareWorld(engine::Scene& scene) : _scene(scene) {
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        AddNewColliders();
    }
    /// Mirrors colliders the game made since the last look (bodies regrown after a loop, say)
    /// and forgets the ones it destroyed.
    void AddNewColliders() {
        std::erase_if(entries, [this](Entry& e) {
            if (e.collider) return false;
            Leave(e);
            return true;
        });
        std::set<const engine::Collider*> known;
        for (const auto& e : entries) known.insert(e.collider.Get());
        for (auto* c : _scene.FindObjectsOfType<engine::Collider>(true)) {
            if (known.count(c)) continue;
            Entry e;
            e.collider = c;
            engine::Vector3 s = c->transform().lossyScale();
            if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
                e.shape = std::make_unique<btSphereShape>(sphere->radius() * std::max({s.x, s.y, s.z}));
            } else if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
                engine::Vector3 h = engine::Vector3::Scale(box->size(), s) * 0.5f;
                e.shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            } else {
                continue;
            }
            btCollisionShape* used = e.shape.get();
            if (c->center().sqrMagnitude() > 0) {
                e.offset = std::make_unique<btCompoundShape>();
                btTransform local(btQuaternion::getIdentity(), Bt(engine::Vector3::Scale(c->center(), s)));
                e.offset->addChildShape(local, e.shape.get());
                used = e.offset.get();
            }
            engine::Rigidbody* rb = c->attachedRigidbody();
            if (rb && !c->isTrigger()) {
                btVector3 inertia(0, 0, 0);
                used->calculateLocalInertia(rb->mass(), inertia);
                btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, used, inertia);
                auto body = std::make_unique<btRigidBody>(info);
                body->setFriction(0.6f);
                int mask = rb->constraints();
                body->setLinearFactor(
                    btVector3(mask & 2 ? 0.0f : 1.0f, mask & 4 ? 0.0f : 1.0f, mask & 8 ? 0.0f : 1.0f));
                body->setAngularFactor(
                    btVector3(mask & 16 ? 0.0f : 1.0f, mask & 32 ? 0.0f : 1.0f, mask & 64 ? 0.0f : 1.0f));
                e.body = body.get();
                e.object = std::move(body);
            } else {
                e.object = std::make_unique<btCollisionObject>();
                e.object->setCollisionShape(used);
                if (c->isTrigger()) e.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
            entries.push_back(std::move(e));
        }
    }
    ~BareWorld() {
        for (auto& e : entries) Leave(e);
    }
    void Leave(Entry& e) {
        if (!e.inWorld) return;
        if (e.body) {
            world.removeRigidBody(e.body);
        } else {
            world.removeCollisionObject(e.object.get());
        }
        e.inWorld = false;
    }
    /// The game's state now: which colliders take part, where everything is, how bodies move.
    void CopyState() {
        AddNewColliders();
        moved.clear();
        for (auto& e : entries) {
            engine::Collider* c = e.collider.Get();
            bool on = c && c->isActiveAndEnabled();
            if (!on) {
                Leave(e);
                continue;
            }
            engine::Rigidbody* rb = c->attachedRigidbody();
            engine::Transform& t = rb ? rb->transform() : c->transform();
            btTransform pose(Bt(t.rotation()), Bt(t.position()));
            if (!e.body && !(e.object->getWorldTransform() == pose)) moved.push_back(e.object.get());
            e.object->setWorldTransform(pose);
            if (e.body) {
                bool kinematic = rb->isKinematic();
                e.body->setMassProps(kinematic ? 0.0f : rb->mass(), e.body->getLocalInertia());
                e.body->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
                e.body->setLinearVelocity(Bt(rb->velocity()));
                e.body->setAngularVelocity(Bt(rb->angularVelocity()));
                e.body->setGravity(rb->useGravity() ? btVector3(0, -9.81f, 0) : btVector3(0, 0, 0));
                e.body->activate(true);
            }
            if (!e.inWorld) {
                if (e.body) {
                    world.addRigidBody(e.body);
                    if (!rb->useGravity()) e.body->setGravity(btVector3(0, 0, 0));
                } else {
                    world.addCollisionObject(e.object.get());
                }
                e.inWorld = true;
            }
        }
    }
    /// A moved static object or trigger needs its bounds refreshed before the step, as the
    /// engine's transform sync does; bodies are refreshed by the step itself.
    void Step() {
        for (btCollisionObject* o : moved) world.updateSingleAabb(o);
        moved.clear();
        world.stepSimulation(kDt, 0, kDt);
    }
    std::vector<btCollisionObject*> moved;

private:
    engine::Scene& _scene;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// The game's frame and the bare step alternate, one of each per iteration.
void BM_MonsterWaveStep_GameOverBare(benchmark::State& state) {
    WaveScene scene;
    BareWorld bare(scene.ctx.scene());
    double game = 0.0;
    double plain = 0.0;
    double physics = 0.0;
    double fixed = 0.0;
    std::chrono::steady_clock::time_point physicsStart, fixedStart;
    // The fixed step: from the end of the input phase (pending starts, every FixedUpdate, the
    // timer's fixed channel) to the end of the physics step's contact callbacks.
    scene.ctx.AddFrameHook(engine::FramePhase::Input, 1 << 20,
                           [&] { fixedStart = std::chrono::steady_clock::now(); });
    scene.ctx.AddFrameHook(engine::FramePhase::Physics, engine::PhysicsWorld::kStepHookOrder - 1,
                           [&] { physicsStart = std::chrono::steady_clock::now(); });
    scene.ctx.AddFrameHook(engine::FramePhase::Physics, engine::PhysicsWorld::kStepHookOrder + 1, [&] {
        physics += Seconds(physicsStart);
        fixed += Seconds(fixedStart);
    });
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.Step();
        double a = Seconds(t0);
        bare.CopyState();
        auto t1 = std::chrono::steady_clock::now();
        bare.Step();
        double b = Seconds(t1);
        game += a;
        plain += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_us_per_step"] = game / n * 1e6;
    state.counters["bare_us_per_step"] = plain / n * 1e6;
    state.counters["physics_us_per_step"] = physics / n * 1e6;
    state.counters["fixed_us_per_step"] = fixed / n * 1e6;
    state.counters["fixed_ratio"] = plain > 0.0 ? fixed / plain : 0.0;
    state.counters["ratio"] = plain > 0.0 ? game / plain : 0.0;
    state.counters["physics_ratio"] = plain > 0.0 ? physics / plain : 0.0;
    state.counters["monsters"] = static_cast<double>(scene.monsters);
    state.counters["segments"] = static_cast<double>(scene.snake->ChainLength());
    state.counters["bodies"] = static_cast<double>(
        std::count_if(bare.entries.begin(), bare.entries.end(), [](const auto& e) { return e.inWorld; }));
}
BENCHMARK(BM_MonsterWaveStep_GameOverBare)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
