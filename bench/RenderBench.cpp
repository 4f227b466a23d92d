// CPU cost of one rendered frame: culling, draw-list building and, where a display exists, the
// GL submission (without waiting for the GPU). Scene: 300 lit objects and 500 live particles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

engine::Camera& BuildScene(engine::Scene& scene) {
    auto& camGo = scene.CreateGameObject("Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 25, -15});
    camGo.transform().SetEulerAngles({60, 0, 0});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 14;
    scene.CreateGameObject("Light").AddComponent<engine::Light>().transform().SetEulerAngles({50, -30, 0});

    std::shared_ptr<engine::Mesh> meshes[] = {engine::MeshBuilder::Germ(), engine::MeshBuilder::Stone(),
                                              engine::MeshBuilder::Sphere(), engine::MeshBuilder::Box()};
    for (int i = 0; i < 300; ++i) {
        auto& go = scene.CreateGameObject("obj");
        go.transform().SetPosition(
            {static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20) - 7.0f});
        go.AddComponent<engine::MeshFilter>().mesh = meshes[i % 4];
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.material().SetColor("_MainColor", engine::Color(0.2f + 0.002f * i, 0.6f, 0.3f));
        if (i % 10 == 0) r.material().SetFloat("_OutLineToggle", 1.0f);
    }
    auto& ps = scene.CreateGameObject("Particles").AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.startLifetime = {100.0f, 100.0f};
    ps.maxParticles = 500;
    ps.Emit(500);
    return cam;
}

void BM_BuildFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Context ctx;
    engine::Camera& cam = BuildScene(ctx.scene());
    engine::FrameList list;
    for (auto _ : state) {
        engine::Renderer::CullAndNotify();
        engine::Renderer::BuildFrame(cam, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["meshes"] = static_cast<double>(list.opaque.size());
    state.counters["particleVerts"] = static_cast<double>(list.streamVertices.size());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_RenderFrameSubmit(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::Context ctx;
    ctx.SetHeadless(false);
    std::string error;
    if (!engine::Window::Create(540, 960, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildScene(ctx.scene());
    engine::Renderer* r = engine::Renderer::Get();
    r->RenderFrame();  // first frame uploads the meshes
    for (auto _ : state) r->RenderFrame();
    state.counters["drawCalls"] = r->stats().drawCalls;
}
BENCHMARK(BM_RenderFrameSubmit)->Unit(benchmark::kMillisecond);

}  // namespace
