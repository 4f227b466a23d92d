#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "snake/ICirclable.h"

namespace {

class BenchCirclable : public engine::Component, public ICirclable {
public:
    engine::Vector3 GetPosition() override { return transform().position(); }
    void BeCircled(float) override { ++hits; }
    bool CanCheckCircle() override { return true; }
    int hits = 0;
};

// One enclosure pass of a 100-point loop over 50, 500 or 5,000 enclosable elements spread over a
// 26 x 26 arena (registered through the stage's duplicate-checked add). Target: linear in the
// elements.
void BM_EnclosurePass(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    engine::Log::SetEnabled(false);
    engine::Context ctx;
    StageManager& stage = StageManager::GetInstance();
    engine::RandomGenerator rng(7);
    for (int i = 0; i < elements; ++i) {
        auto& go = ctx.scene().CreateGameObject("element");
        go.transform().SetPosition({rng.Range(-13.0f, 13.0f), 0, rng.Range(-13.0f, 13.0f)});
        stage.AddCirclable(go.AddComponent<BenchCirclable>());
    }
    std::vector<engine::Vector3> loop;
    for (int i = 0; i < 100; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 100.0f;
        float r = 7.0f + 1.5f * std::sin(5.0f * a);  // a wavy loop, not a plain circle
        loop.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    for (auto _ : state) stage.OnCircle(loop);
    state.SetItemsProcessed(state.iterations() * elements);
    state.SetComplexityN(elements);
}
BENCHMARK(BM_EnclosurePass)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();

// Registering elements one by one, each add checking for a duplicate. Target: linear.
void BM_CirclableRegistration(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    engine::Log::SetEnabled(false);
    engine::Context ctx;
    std::vector<BenchCirclable*> made;
    for (int i = 0; i < elements; ++i)
        made.push_back(&ctx.scene().CreateGameObject("element").AddComponent<BenchCirclable>());
    for (auto _ : state) {
        StageManager& stage = StageManager::GetInstance();
        stage.ClearStage();
        for (BenchCirclable* c : made) stage.AddCirclable(*c);
        benchmark::DoNotOptimize(stage.CirclableCount());
    }
    state.SetComplexityN(elements);
}
BENCHMARK(BM_CirclableRegistration)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
