// The headless game in real play, as tests, soaks and the autopilot run it: a returning player
// (a prepared profile at the level, as `autoplay --levels N-N` makes it) pressing Play on the
// start screen and the autopilot playing the level, looping round germs, in exact 1/60 s frames.
// The boot, the start screen and the first second of the level are not timed; then 40 s of
// frames are. The game's frame (`Context::Step`) and the autopilot's look and plan are timed
// apart, so "game only" is what the game itself costs. Reported: the real-time factor of the
// game alone and with the planning, the share of the game's frame spent in the physics step and
// in Bullet's own step, and the physics step against Bullet's step of the same bodies.
//
// A run that is not play fails: game time standing still (a page or panel pausing the game),
// the snake dead for most of the frames, or no physics step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "GameBoot.h"
#include "GameOptions.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/PlayerView.h"
#include "autoplay/PreparedProfile.h"
#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "snake/Snake.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
/// Frames of play before the timed ones: the level's entrance and the first steer.
constexpr int kWarmFrames = 60;
constexpr int kFrames = 40 * 60;
/// Frames allowed for the start screen and Play before the run is called broken.
constexpr int kMaxFramesToPlay = 60 * 60;
constexpr const char* kDataDir = "/tmp/loopsnake-bench-headless";

std::string AssetsDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env)
        return (std::filesystem::path(env) / "assets").string();
    return {};
}

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

/// Time spent between two marks, summed over the run.
struct Span {
    Clock::time_point opened;
    double seconds = 0.0;
    long count = 0;
    void Open() { opened = Clock::now(); }
    void Close() {
        seconds += Since(opened);
        ++count;
    }
};

void BulletPreTick(btDynamicsWorld* world, btScalar) {
    static_cast<Span*>(world->getWorldUserInfo())->Open();
}
void BulletPostTick(btDynamicsWorld* world, btScalar) {
    static_cast<Span*>(world->getWorldUserInfo())->Close();
}

/// What one timed run saw.
struct Played {
    double game = 0;      // seconds in Context::Step
    double planning = 0;  // seconds in the autopilot's frame
    double physics = 0;   // the game's physics step: transform sync, Bullet, write-back, contacts
    double bullet = 0;    // Bullet's own single step inside it
    long steps = 0;
    double gameTime = 0;  // game seconds the timed frames advanced
    int deadFrames = 0;
    std::size_t objects = 0;
};

/// One booted game with the autopilot, brought to the first frames of play on `level`.
class PlayedGame {
public:
    explicit PlayedGame(int level) {
        engine::Log::SetEnabled(false);
        std::filesystem::remove_all(kDataDir);
        loopsnake::GameOptions o;
        o.headless = true;
        o.seed = 1;
        o.debug = false;
        o.dataDir = kDataDir;
        o.assetsDir = AssetsDir();
        _ctx = std::make_unique<engine::Context>();
        _ctx->SetHeadless(true);
        engine::Random::InitState(*o.seed);
        std::string error;
        if (!loopsnake::BootGame(*_ctx, o, error)) throw std::runtime_error(error);
        _bot = std::make_unique<autoplay::AutoplayBot>(*_ctx, autoplay::UpgradePolicy::Greedy);
        _cost = ConfigManager::GetInstance().GetAccordTimeConfig().playGameVigorNum;
        int f = 0;
        for (; f < kMaxFramesToPlay && !autoplay::PlayerView(_ctx->scene()).ButtonShown("StartGame/Play");
             ++f)
            _ctx->Step(kFrame);
        autoplay::PreparedProfile::Apply(level, autoplay::UpgradePolicy::Greedy);
        for (int i = 0; i < 60; ++i) _ctx->Step(kFrame);
        int playing = 0;
        for (; f < kMaxFramesToPlay && playing < kWarmFrames; ++f) {
            Frame();
            if (Playing()) ++playing;
        }
        if (playing < kWarmFrames) throw std::runtime_error("the autopilot never got into the level");
        _ctx->AddFrameHook(engine::FramePhase::Physics, INT_MIN, [this] { _physics.Open(); });
        _ctx->AddFrameHook(engine::FramePhase::Physics, INT_MAX, [this] { _physics.Close(); });
        if (auto* world = _ctx->FindService<engine::PhysicsWorld>()) {
            world->bullet().setInternalTickCallback(BulletPreTick, &_bullet, true);
            world->bullet().setInternalTickCallback(BulletPostTick, &_bullet, false);
        }
    }

    /// The timed frames.
    Played Play() {
        Played p;
        const double startTime = _ctx->time().time;
        for (int f = 0; f < kFrames; ++f) {
            auto t0 = Clock::now();
            _ctx->Step(kFrame);
            auto t1 = Clock::now();
            _bot->Frame(_cost);
            p.planning += Since(t1);
            p.game += std::chrono::duration<double>(t1 - t0).count();
            const Snake* snake = StageManager::GetInstance().GetSnake();
            if (!snake || snake->IsDead) ++p.deadFrames;
        }
        p.gameTime = _ctx->time().time - startTime;
        p.physics = _physics.seconds;
        p.bullet = _bullet.seconds;
        p.steps = _physics.count;
        p.objects = _ctx->scene().ObjectCount();
        return p;
    }

private:
    void Frame() {
        _ctx->Step(kFrame);
        _bot->Frame(_cost);
    }
    bool Playing() const {
        const Snake* snake = StageManager::GetInstance().GetSnake();
        return _bot->InAttempt() && _ctx->time().timeScale > 0 && snake && snake->IsMoving && !snake->IsDead;
    }

    std::unique_ptr<engine::Context> _ctx;
    std::unique_ptr<autoplay::AutoplayBot> _bot;
    int _cost = 0;
    Span _physics;
    Span _bullet;
};

struct Totals {
    Played sum;
    void Add(const Played& p) {
        sum.game += p.game;
        sum.planning += p.planning;
        sum.physics += p.physics;
        sum.bullet += p.bullet;
        sum.steps += p.steps;
        sum.gameTime += p.gameTime;
        sum.deadFrames += p.deadFrames;
        sum.objects = p.objects;
    }
};

/// Why the run was not play, or empty.
std::string NotPlay(const Totals& t, benchmark::IterationCount iterations) {
    const double frames = static_cast<double>(iterations) * kFrames;
    if (t.sum.gameTime < 0.9 * frames * kFrame) return "game time stood still: the game was paused";
    if (t.sum.deadFrames > frames / 2) return "the snake was dead for most of the run";
    if (t.sum.physics <= 0 || t.sum.bullet <= 0 || t.sum.steps == 0) return "no physics step ran";
    return {};
}

template <typename Report>
void RunGames(benchmark::State& state, Report report) {
    const int level = static_cast<int>(state.range(0));
    Totals totals;
    for (auto _ : state) {
        std::unique_ptr<PlayedGame> game;
        try {
            game = std::make_unique<PlayedGame>(level);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        Played p = game->Play();
        state.SetIterationTime(p.game);
        totals.Add(p);
        game.reset();
    }
    if (std::string why = NotPlay(totals, state.iterations()); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    report(state, totals.sum);
}

/// 40 s of play on the level; target: at least 500 x real time for the game alone.
/// Levels 1, 20, 50 and 150, each played five times, timed by the game's own clocks.
void OnPlayedLevels(benchmark::internal::Benchmark* b) {
    b->ArgName("level")->Arg(1)->Arg(20)->Arg(50)->Arg(150);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

void BM_HeadlessRealTime(benchmark::State& state) {
    RunGames(state, [](benchmark::State& s, const Played& t) {
        const double frames = static_cast<double>(s.iterations()) * kFrames;
        s.counters["x_realtime"] = t.gameTime / t.game;
        s.counters["x_realtime_with_planning"] = t.gameTime / (t.game + t.planning);
        s.counters["physics_share"] = t.physics / t.game;
        s.counters["bullet_share"] = t.bullet / t.game;
        s.counters["us_per_frame"] = t.game / frames * 1e6;
        s.counters["planning_us_per_frame"] = t.planning / frames * 1e6;
        s.counters["dead_share"] = t.deadFrames / frames;
        s.counters["objects"] = static_cast<double>(t.objects);
    });
}
BENCHMARK(BM_HeadlessRealTime)->Apply(OnPlayedLevels);

/// The game's whole physics step against Bullet's own step of the same bodies, in the same run;
/// target: ratio at most 1.2. Bullet's part is timed from its pre-tick to its post-tick callback,
/// which leaves out only its motion-state sync and force clearing, so the ratio errs high.
void BM_PhysicsStep_GameOverBullet(benchmark::State& state) {
    RunGames(state, [](benchmark::State& s, const Played& t) {
        const double steps = static_cast<double>(t.steps);
        s.counters["game_us_per_step"] = t.physics / steps * 1e6;
        s.counters["bullet_us_per_step"] = t.bullet / steps * 1e6;
        s.counters["ratio"] = t.physics / t.bullet;
    });
}
BENCHMARK(BM_PhysicsStep_GameOverBullet)->Apply(OnPlayedLevels);

}  // namespace
