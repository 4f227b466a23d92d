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

// One enclosure pass of a 100-point loop over 500 enclosable elements spread over a 26 x 26 arena.
void BM_EnclosurePass(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Context ctx;
    StageManager& stage = StageManager::GetInstance();
    engine::RandomGenerator rng(7);
    for (int i = 0; i < 500; ++i) {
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
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_EnclosurePass)->Unit(benchmark::kMicrosecond);

}  // namespace
