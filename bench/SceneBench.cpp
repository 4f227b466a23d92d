// One frame of a scene whose only work is 100 active components, beside N pooled objects that
// were made active once (awoken, enabled) and put back inactive, as the object pool's pre-warm
// leaves them. A frame should cost what is active: N = 0 is the baseline of the same run.
// Target: at most 20 us per frame at N = 10,000.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

/// Stands for the game's per-frame behaviours: a little work in each update callback.
class Ticker : public engine::Component {
public:
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    long ticks = 0;
};

/// A pooled object's components that do nothing per frame.
class Idle : public engine::Component {};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto ctx = std::make_unique<engine::Context>();
    engine::Scene& scene = ctx->scene();
    for (int i = 0; i < 100; ++i) scene.CreateGameObject("Active").AddComponent<Ticker>();
    auto& pool = scene.CreateGameObject("Pool");
    const auto pooled = static_cast<int>(state.range(0));
    for (int i = 0; i < pooled; ++i) {
        auto& go = scene.CreateGameObject("Pooled", &pool.transform());
        auto& child = scene.CreateGameObject("Part", &go.transform());
        go.AddComponent<Ticker>();
        go.AddComponent<Idle>();
        child.AddComponent<Idle>();
        go.SetActive(false);
    }
    ctx->Step(1.0 / 60.0);  // starts, and the first frame's one-off work
    for (auto _ : state) ctx->Step(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
