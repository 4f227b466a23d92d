// One fixed step of a snake of head plus 60 bodies that follow a track, on a wide circle so the
// head never meets its body. Target: the snake's share of a step within 20 us.
// Scaling sweeps for 10, 50, 200 and 1,000 bodies: the snake's step and a fold (every body
// entering its fold state and taking its first fold step). Target: each linear in the bodies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/config/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerDriver.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeComponents.h"
#include "snake/SnakeHead.h"
#include "snake/SnakeSegment.h"

namespace {

constexpr int kBodies = 60;

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env)
        return std::filesystem::path(env) / "assets";
    return engine::Resources::DefaultRoot();
}

/// A context with a fully grown snake of `bodies` bodies running on a circle wide enough that
/// the head never meets its body.
struct GrownSnake {
    engine::Context ctx;
    std::unique_ptr<NorkCore::TimerDriver> timer;
    Snake* snake = nullptr;
    float angle = 0;
    float radius = 20;

    explicit GrownSnake(int bodies = kBodies) {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(AssetsDir());
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        RegisterSnakeComponents();
        timer = std::make_unique<NorkCore::TimerDriver>(ctx);
        SnakeConfig& c = ConfigManager::GetInstance().GetSnakeConfig();
        c.HP = 3;
        c.Speed = 6;
        c.TurnRadius = 1.6f;
        c.InitLength = bodies;
        c.BodyGap = 0.9f;
        // The chain takes at most two thirds of the circle.
        radius = std::max(20.0f, 1.5f * c.BodyGap * static_cast<float>(bodies) / 6.2831853f);
        snake = &ctx.scene().CreateGameObject("Snake").AddComponent<Snake>();
        snake->Create({{radius, 0, 0}, 0});
        snake->StartMove();
        while (snake->ChainLength() < bodies + 1) Step();
        for (int i = 0; i < 200; ++i) Step();  // past a track pruning
    }
    void Steer() {
        angle += 6.0f / radius * 0.02f;
        snake->FaceTo({std::cos(angle), std::sin(angle)});
    }
    void Step() {
        Steer();
        ctx.Step(0.02);
    }
};

/// The snake's own work in a step: the head's turn, move and record, every body's state
/// update, and the track upkeep of the timer channel.
void BM_SnakeFixedStep(benchmark::State& state) {
    GrownSnake g;
    std::vector<SnakeSegment*> segments;
    for (int i = 0; i < g.snake->ChainLength(); ++i) segments.push_back(g.snake->GetSegment(i));
    for (auto _ : state) {
        g.Steer();
        g.snake->FixedUpdate();
        for (std::size_t i = 1; i < segments.size(); ++i) segments[i]->FixedUpdate();
        NorkCore::Timer::OnFixedStep(0.02f);
    }
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["trackPoints"] = static_cast<double>(g.snake->Track().Count());
}
BENCHMARK(BM_SnakeFixedStep)->Unit(benchmark::kMicrosecond);

/// A whole fixed step of the same scene, physics and contact callbacks included.
void BM_SnakeContextStep(benchmark::State& state) {
    GrownSnake g;
    for (auto _ : state) g.Step();
    state.counters["trackPoints"] = static_cast<double>(g.snake->Track().Count());
}
BENCHMARK(BM_SnakeContextStep)->Unit(benchmark::kMicrosecond);

/// The snake's own step (as `BM_SnakeFixedStep`) for a chain of `range(0)` bodies.
void BM_SnakeStepScaling(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    GrownSnake g(bodies);
    std::vector<SnakeSegment*> segments;
    for (int i = 0; i < g.snake->ChainLength(); ++i) segments.push_back(g.snake->GetSegment(i));
    for (auto _ : state) {
        g.Steer();
        g.snake->FixedUpdate();
        for (std::size_t i = 1; i < segments.size(); ++i) segments[i]->FixedUpdate();
        NorkCore::Timer::OnFixedStep(0.02f);
    }
    state.SetComplexityN(bodies);
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_SnakeStepScaling)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

/// A fold as the game starts it after a loop (`Snake::Fold`: every body enters its fold state,
/// walking its predecessors), then one fold step of every body; the chain is put back between
/// iterations, untimed.
void BM_SnakeFoldScaling(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    GrownSnake g(bodies);
    std::vector<SnakeBody*> chain;
    for (int i = 1; i < g.snake->ChainLength(); ++i)
        chain.push_back(dynamic_cast<SnakeBody*>(g.snake->GetSegment(i)));
    for (auto _ : state) {
        g.snake->Fold();
        for (SnakeBody* b : chain) b->FixedUpdate();
        state.PauseTiming();
        g.snake->IsFolding = false;
        for (SnakeBody* b : chain) b->SwitchState(SnakeBodyState::Normal);
        state.ResumeTiming();
    }
    state.SetComplexityN(bodies);
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_SnakeFoldScaling)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
