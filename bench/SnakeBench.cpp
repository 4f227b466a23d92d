// One fixed step of a snake of head plus 60 bodies that follow a track, on a wide circle so the
// head never meets its body. Target: the snake's share of a step within 20 us.
#include <benchmark/benchmark.h>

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

/// A context with a fully grown 60-body snake running on a circle of radius 20.
struct GrownSnake {
    engine::Context ctx;
    std::unique_ptr<NorkCore::TimerDriver> timer;
    Snake* snake = nullptr;
    float angle = 0;

    GrownSnake() {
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
        c.InitLength = kBodies;
        c.BodyGap = 0.9f;
        snake = &ctx.scene().CreateGameObject("Snake").AddComponent<Snake>();
        snake->Create({{20, 0, 0}, 0});
        snake->StartMove();
        while (snake->ChainLength() < kBodies + 1) Step();
        for (int i = 0; i < 200; ++i) Step();  // past a track pruning
    }
    void Steer() {
        angle += 6.0f / 20.0f * 0.02f;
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

}  // namespace
