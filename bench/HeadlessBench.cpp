// The headless game as tests, soaks and the autopilot run it: level 1 after a full startup (the
// object pool pre-warmed), a steering script weaving the snake across the arena, 60 s of game
// time in exact 1/60 s frames. Startup is not timed. Reports the real-time factor, the share of
// the run spent in the physics step, and the physics step against Bullet's own work on the same
// bodies in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GameBoot.h"
#include "GameOptions.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 60 * 60;

std::string AssetsDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env)
        return (std::filesystem::path(env) / "assets").string();
    return {};
}

/// Time spent between two marks, summed over the run.
struct Span {
    Clock::time_point opened;
    double seconds = 0.0;
    long count = 0;
    void Open() { opened = Clock::now(); }
    void Close() {
        seconds += std::chrono::duration<double>(Clock::now() - opened).count();
        ++count;
    }
};

void BulletPreTick(btDynamicsWorld* world, btScalar) {
    static_cast<Span*>(world->getWorldUserInfo())->Open();
}
void BulletPostTick(btDynamicsWorld* world, btScalar) {
    static_cast<Span*>(world->getWorldUserInfo())->Close();
}

/// One booted game, ready to play level 1.
struct HeadlessGame {
    std::unique_ptr<engine::Context> ctx;
    Span physics;  // the game's physics step: transform sync, Bullet, write-back, contact callbacks
    Span bullet;   // Bullet's own single step inside it (collision detection, solver, integration)
    std::size_t objects = 0;
    std::size_t renderers = 0;
    std::size_t cameras = 0;

    HeadlessGame() {
        engine::Log::SetEnabled(false);
        std::filesystem::remove_all("/tmp/loopsnake-bench-headless");
        loopsnake::GameOptions o;
        o.headless = true;
        o.seed = 7;
        o.debug = false;
        o.level = 1;
        o.dataDir = "/tmp/loopsnake-bench-headless";
        o.assetsDir = AssetsDir();
        ctx = std::make_unique<engine::Context>();
        ctx->SetHeadless(true);
        engine::Random::InitState(*o.seed);
        std::string error;
        if (!loopsnake::BootGame(*ctx, o, error)) throw std::runtime_error(error);
        ctx->AddFrameHook(engine::FramePhase::Physics, INT_MIN, [this] { physics.Open(); });
        ctx->AddFrameHook(engine::FramePhase::Physics, INT_MAX, [this] { physics.Close(); });
        objects = ctx->scene().ObjectCount();
    }

    void Steer(int frame) {
        // A slow weave whose heading also drifts, so the snake sweeps the arena and turns often.
        double t = frame * kFrame;
        if (frame % 15 != 0 || t < 1.0) return;
        double a = 1.5707963 + 1.3 * std::sin(t * 0.9) + 0.35 * t;
        const auto* joystick = ctx->Service<engine::ScriptActions>().Find("joystick");
        if (joystick) (*joystick)({std::to_string(std::cos(a)), std::to_string(std::sin(a))});
    }

    /// Plays the 60 s; returns the wall time they took.
    double Play() {
        if (auto* world = ctx->FindService<engine::PhysicsWorld>()) {
            world->bullet().setInternalTickCallback(BulletPreTick, &bullet, true);
            world->bullet().setInternalTickCallback(BulletPostTick, &bullet, false);
        }
        auto start = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            Steer(f);
            ctx->Step(kFrame);
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        renderers = engine::RenderLists::Current().renderers.size();
        cameras = engine::RenderLists::Current().cameras.size();
        return seconds;
    }
};

struct Totals {
    double wall = 0, physics = 0, bullet = 0;
    long steps = 0;
    std::size_t objects = 0, renderers = 0, cameras = 0;
    void Add(const HeadlessGame& g, double seconds) {
        wall += seconds;
        physics += g.physics.seconds;
        bullet += g.bullet.seconds;
        steps += g.physics.count;
        objects = g.objects;
        renderers = g.renderers;
        cameras = g.cameras;
    }
};

template <typename Report>
void RunGames(benchmark::State& state, Report report) {
    Totals totals;
    for (auto _ : state) {
        std::unique_ptr<HeadlessGame> game;
        try {
            game = std::make_unique<HeadlessGame>();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        double seconds = game->Play();
        state.SetIterationTime(seconds);
        totals.Add(*game, seconds);
        game.reset();
    }
    report(state, totals);
}

/// 60 s of level 1; target: at least 200 x real time.
void BM_HeadlessRealTime(benchmark::State& state) {
    RunGames(state, [](benchmark::State& s, const Totals& t) {
        const double gameSeconds = static_cast<double>(s.iterations()) * kFrames * kFrame;
        s.counters["x_realtime"] = t.wall > 0 ? gameSeconds / t.wall : 0.0;
        s.counters["physics_share"] = t.wall > 0 ? t.physics / t.wall : 0.0;
        s.counters["bullet_share"] = t.wall > 0 ? t.bullet / t.wall : 0.0;
        s.counters["us_per_frame"] = t.wall / (static_cast<double>(s.iterations()) * kFrames) * 1e6;
        s.counters["objects"] = static_cast<double>(t.objects);
        s.counters["renderers"] = static_cast<double>(t.renderers);
        s.counters["cameras"] = static_cast<double>(t.cameras);
    });
}
BENCHMARK(BM_HeadlessRealTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// The game's whole physics step against Bullet's own step of the same bodies, in the same run;
/// target: ratio at most 1.1. Bullet's part is timed from its pre-tick to its post-tick callback,
/// which leaves out only its motion-state sync and force clearing, so the ratio errs high.
void BM_PhysicsStep_GameOverBullet(benchmark::State& state) {
    RunGames(state, [](benchmark::State& s, const Totals& t) {
        const double steps = static_cast<double>(std::max(1L, t.steps));
        s.counters["game_us_per_step"] = t.physics / steps * 1e6;
        s.counters["bullet_us_per_step"] = t.bullet / steps * 1e6;
        s.counters["ratio"] = t.bullet > 0 ? t.physics / t.bullet : 0.0;
    });
}
BENCHMARK(BM_PhysicsStep_GameOverBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
