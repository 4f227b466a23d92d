// One fixed step of level 50's busiest wave: every monster of that wave alive (patrolling,
// chasing, biting as units) around a snake of 40 bodies on a wide circle (the level's lightning
// off, as it would cut the snake), through the game's whole frame (`Context::Step`, the object
// pool stocked as at startup), and side by side the bare Bullet step of the same Bullet objects
// in the same state: a second world holding a copy of every object of the game's world, paired
// by the game's own rule, its state copied over before each bare step (untimed). Reported: the
// whole frame, its fixed step (pending starts, every FixedUpdate, the timer's fixed channel, the
// physics step), the physics step alone (transform sync, the Bullet step, contacts and their
// delivery to the monsters and the snake), the bare step, and the ratios over the bare step.
// Target: fixed_ratio <= 1.5. Fails when the snake did not keep most of its bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameWiring.h"
#include "elements/monster/Monster.h"
#include "elements/thunder/ThunderController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimerDriver.h"
#include "snake/Snake.h"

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

/// Level 50 loaded through the stage, its busiest wave spawned, a 40-body snake circling.
struct WaveScene {
    engine::Context ctx;
    std::unique_ptr<NorkCore::TimerDriver> timer;
    Snake* snake = nullptr;
    std::size_t monsters = 0;

    WaveScene() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(AssetsDir());
        timer = std::make_unique<NorkCore::TimerDriver>(ctx);
        GameWiring wiring;
        wiring.parts = GameWiring::Parts::Stage;
        // A fresh profile each time, so the scene does not depend on an earlier run.
        wiring.dataDir = std::filesystem::temp_directory_path() / "loopsnake-bench-monster";
        std::filesystem::remove_all(wiring.dataDir);
        if (auto problem = WireGame(ctx, wiring)) throw std::runtime_error(*problem);
        SnakeConfig& c = ConfigManager::GetInstance().GetSnakeConfig();
        c.InitLength = kBodies;
        // Nothing dies while measured: every step has the same bodies.
        c.HP = 1000000;
        StageManager& stage = StageManager::GetInstance();
        ObjectPool::Instance().Init();
        bool loaded = false;
        stage.LoadNormalLevel(kLevel, [&](LevelBase*) { loaded = true; });
        for (int i = 0; i < 20 && !loaded; ++i) ctx.Step(1.0 / 60);
        // Lightning cuts the snake every few seconds; the scene measured keeps its bodies.
        for (auto* thunder : ctx.scene().FindObjectsOfType<ThunderController>(true))
            thunder->SetEnabled(false);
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

/// A bare Bullet world holding a copy of every object in the game's world: the same shapes
/// (shared, as Bullet allows), flags, filters, materials, masses and factors, paired by the game's
/// own pair rule and stepped with the game's solver settings, so both steps do the same Bullet
/// work. Before each step the game's state is copied in (untimed): which objects take part, their
/// poses, velocities and activation.
class BareWorld {
public:
    explicit BareWorld(engine::PhysicsWorld& game) : _game(game), _filter(game) {
        _world.getDispatchInfo() = game.bullet().getDispatchInfo();
        _world.getSolverInfo() = game.bullet().getSolverInfo();
        _world.setForceUpdateAllAabbs(false);
        _world.setGravity(game.bullet().getGravity());
        // The game's broadphase settings: when pairs are looked for in the step or at each move.
        const auto& broadphase = static_cast<const btDbvtBroadphase&>(*game.bullet().getBroadphase());
        _broadphase.m_deferedcollide = broadphase.m_deferedcollide;
        _broadphase.m_prediction = broadphase.m_prediction;
        _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
    }
    ~BareWorld() {
        for (auto& m : _mirrors) Leave(m);
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    /// The game's world now, in its order.
    void CopyState() {
        btCollisionObjectArray& objects = _game.bullet().getCollisionObjectArray();
        std::vector<Mirror> next;
        next.reserve(static_cast<std::size_t>(objects.size()));
        _moved.clear();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* from = objects[i];
            auto it = std::find_if(_mirrors.begin(), _mirrors.end(),
                                   [&](const Mirror& m) { return m.from == from; });
            Mirror m;
            if (it != _mirrors.end() && Same(*it)) {
                m = std::move(*it);
                _mirrors.erase(it);
            } else {
                if (it != _mirrors.end()) {
                    Leave(*it);
                    _mirrors.erase(it);
                }
                m = Make(from);
            }
            Copy(m);
            next.push_back(std::move(m));
        }
        for (auto& m : _mirrors) Leave(m);
        _mirrors = std::move(next);
    }
    /// A moved static object or trigger needs its box refreshed before the step, as the engine's
    /// transform sync does; active bodies are refreshed by the step itself.
    void Step() {
        for (btCollisionObject* o : _moved) _world.updateSingleAabb(o);
        _world.stepSimulation(kDt, 0, kDt);
    }
    std::size_t objects() const { return _mirrors.size(); }
    std::size_t bodies() const {
        return static_cast<std::size_t>(
            std::count_if(_mirrors.begin(), _mirrors.end(), [](const Mirror& m) { return m.body; }));
    }

private:
    struct Filter : btOverlapFilterCallback {
        const engine::PhysicsWorld& game;
        explicit Filter(const engine::PhysicsWorld& g) : game(g) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return game.ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };
    struct Mirror {
        btCollisionObject* from = nullptr;
        std::unique_ptr<btCollisionObject> copy;
        btRigidBody* body = nullptr;
        btCollisionShape* shape = nullptr;
        int flags = 0;
        float inverseMass = 0;
        int group = 0, mask = 0;
    };

    bool Same(const Mirror& m) const {
        const btBroadphaseProxy* proxy = m.from->getBroadphaseHandle();
        const auto* body = btRigidBody::upcast(m.from);
        return m.shape == m.from->getCollisionShape() && m.flags == m.from->getCollisionFlags() &&
               (!body || body->getInvMass() == m.inverseMass) && proxy &&
               proxy->m_collisionFilterGroup == m.group && proxy->m_collisionFilterMask == m.mask;
    }
    Mirror Make(btCollisionObject* from) {
        Mirror m;
        m.from = from;
        m.shape = from->getCollisionShape();
        m.flags = from->getCollisionFlags();
        m.group = from->getBroadphaseHandle()->m_collisionFilterGroup;
        m.mask = from->getBroadphaseHandle()->m_collisionFilterMask;
        btCollisionShape* shape = m.shape;
        if (const auto* b = btRigidBody::upcast(from)) {
            m.inverseMass = b->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(b->getMass(), nullptr, shape, b->getLocalInertia());
            info.m_startWorldTransform = b->getWorldTransform();
            info.m_friction = b->getFriction();
            info.m_restitution = b->getRestitution();
            info.m_linearDamping = b->getLinearDamping();
            info.m_angularDamping = b->getAngularDamping();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setLinearFactor(b->getLinearFactor());
            copy->setAngularFactor(b->getAngularFactor());
            copy->setCollisionFlags(m.flags);
            copy->setFlags(b->getFlags());
            m.body = copy.get();
            m.copy = std::move(copy);
            _world.addRigidBody(m.body, m.group, m.mask);
        } else {
            m.copy = std::make_unique<btCollisionObject>();
            m.copy->setCollisionShape(shape);
            m.copy->setCollisionFlags(m.flags);
            m.copy->setFriction(from->getFriction());
            m.copy->setRestitution(from->getRestitution());
            m.copy->setWorldTransform(from->getWorldTransform());
            _world.addCollisionObject(m.copy.get(), m.group, m.mask);
        }
        // The game's pair rule reads its own objects through these.
        m.copy->setUserPointer(from->getUserPointer());
        m.copy->setUserIndex(from->getUserIndex());
        return m;
    }
    void Copy(Mirror& m) {
        if (!(m.copy->getWorldTransform() == m.from->getWorldTransform())) {
            m.copy->setWorldTransform(m.from->getWorldTransform());
            if (!m.body) _moved.push_back(m.copy.get());
        }
        m.copy->setInterpolationWorldTransform(m.from->getInterpolationWorldTransform());
        if (const auto* b = btRigidBody::upcast(m.from)) {
            m.body->setLinearVelocity(b->getLinearVelocity());
            m.body->setAngularVelocity(b->getAngularVelocity());
            m.body->setInterpolationLinearVelocity(b->getInterpolationLinearVelocity());
            m.body->setInterpolationAngularVelocity(b->getInterpolationAngularVelocity());
            m.body->setGravity(b->getGravity());
            m.body->setDeactivationTime(b->getDeactivationTime());
            if (!b->isActive()) _moved.push_back(m.copy.get());
        }
        m.copy->forceActivationState(m.from->getActivationState());
    }
    void Leave(Mirror& m) {
        if (m.body) {
            _world.removeRigidBody(m.body);
        } else {
            _world.removeCollisionObject(m.copy.get());
        }
    }

    engine::PhysicsWorld& _game;
    Filter _filter;
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
    std::vector<Mirror> _mirrors;
    std::vector<btCollisionObject*> _moved;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// The game's frame and the bare step alternate, one of each per iteration.
void BM_MonsterWaveStep_GameOverBare(benchmark::State& state) {
    WaveScene scene;
    BareWorld bare(scene.ctx.Service<engine::PhysicsWorld>());
    bare.CopyState();
    double game = 0.0;
    double plain = 0.0;
    double physics = 0.0;
    double fixed = 0.0;
    double segments = 0.0;  // bodies behind the head, summed over the steps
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
        segments += scene.snake->ChainLength() - 1;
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
    state.counters["snake_bodies_mean"] = segments / n;
    state.counters["objects"] = static_cast<double>(bare.objects());
    state.counters["rigid_bodies"] = static_cast<double>(bare.bodies());
    // A snake that lost its bodies or a wave that died measures another scene.
    if (segments / n < 0.8 * kBodies || scene.monsters == 0)
        state.SkipWithError("the snake or the wave is not the one described");
}
BENCHMARK(BM_MonsterWaveStep_GameOverBare)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
