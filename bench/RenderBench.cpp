// CPU cost of one rendered frame: culling, draw-list building and, where a display exists, the
// GL submission (without waiting for the GPU), on 300 lit objects and 500 live particles; and the
// game's arena with a full wave, drawn to the end (software GL rasterises on the CPU).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/startup/GameWiring.h"
#include "elements/ground/CreateGround.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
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

// Fills the scene for the two synthetic benchmarks and returns its camera, which the scene owns.
// The 300 objects form a grid of 20 columns and 15 rows: i = 299 lands at x = 9, z = 7.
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
        // Four meshes are shared in turn, 75 objects to each, so the scene has many objects but
        // little distinct geometry.
        go.AddComponent<engine::MeshFilter>().mesh = meshes[i % 4];
        auto& r = go.AddComponent<engine::MeshRenderer>();
        // Red climbs from 0.2 to 0.798, giving every object a colour of its own.
        r.material().SetColor("_MainColor", engine::Color(0.2f + 0.002f * i, 0.6f, 0.3f));
        // Sets the outline toggle on every tenth object, 30 in all.
        if (i % 10 == 0) r.material().SetFloat("_OutLineToggle", 1.0f);
    }
    auto& ps = scene.CreateGameObject("Particles").AddComponent<engine::ParticleSystem>();
    // The particles come from the explicit burst below, not from automatic playback. The cap is
    // set before Emit so that it allows for all 500, and the 100 s lifetime is long against a
    // benchmark run.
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
        // Culling goes first, and both calls are inside the timed loop. No window is created, so
        // this benchmark also runs without a display.
        engine::Renderer::CullAndNotify();
        engine::Renderer::BuildFrame(cam, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    // Read after the loop, so these describe the list as the last iteration left it.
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
    state.counters["meshes"] = r->stats().meshes;
}
BENCHMARK(BM_RenderFrameSubmit)->Unit(benchmark::kMillisecond);

/// Level 1's arena as the game draws it: the shipped templates, light and camera values, a full
/// wave of germs (twelve, of every size), a snake of 24 segments, stars, stones and three grass
/// patches. `plain` takes the look away (no blob shadows, flat planes for the sand and the lawn)
/// and is the baseline the look is measured against, side by side.
void BM_ArenaFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const bool plain = state.range(0) == 0;
    engine::Context ctx;
    ctx.SetHeadless(false);
    const char* source = std::getenv("LOOPSNAKE_SOURCE_DIR");
    engine::Resources::SetRoot(source && *source ? std::filesystem::path(source) / "assets"
                                                 : engine::Resources::DefaultRoot());
    WireGame(ctx, GameWiring::Of(GameWiring::Parts::Components));
    ConfigManager::GetInstance().Init();
    std::string error;
    if (!engine::Window::Create(540, 960, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto spawn = [](std::string_view path, engine::Vector3 at) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path));
        if (go) go->transform().SetPosition(at);
        return go;
    };
    spawn("Light", {});
    spawn("Levels/1", {});
    engine::GameObject* head = spawn("SceneObject/Snake/head", {0, 0.5f, -3});
    for (int i = 0; i < 24; ++i) {
        const float a = 0.25f * static_cast<float>(i);
        spawn("SceneObject/Snake/snake_body", {-4.0f * std::sin(a), 0.5f, -3.0f - 4.0f * (1 - std::cos(a))});
    }
    const char* sizes[] = {"small", "middle", "big"};
    for (int i = 0; i < 12; ++i)
        spawn(std::string("SceneObject/Monster/MonsterUseing/monster_germ_") + sizes[i % 3],
              {-7.0f + 1.3f * static_cast<float>(i), 1.0f, 1.5f + static_cast<float>(i % 3)});
    for (int i = 0; i < 10; ++i) spawn("SceneObject/Star/star", {-5.0f + static_cast<float>(i), 0.6f, -6.5f});
    for (int i = 0; i < 3; ++i) spawn("SceneObject/Stone/normal_stone", {4.0f + 2.0f * i, 0, -7.0f});
    CreateGround& ground = CreateGround::CreateGroundTools();
    ground.Restart(22, 22);
    for (int i = 0; i < 3; ++i) {
        const float x = -8.0f + 5.0f * i;
        ground.CreateGreen({{x, 0, -9}, {x + 4, 0, -9}, {x + 4, 0, -5}, {x, 0, -5}});
    }
    engine::GameObject* cam = spawn("Camera", {});
    const GameConfig& game = ConfigManager::GetInstance().GetGameConfig();
    cam->transform().SetPosition(head->transform().position() + game.CameraOffset);
    cam->transform().SetEulerAngles(game.CameraRotaion);
    cam->GetComponent<engine::Camera>()->orthographicSize = game.InitDic + 13 * game.OneDic;
    if (plain) {
        for (engine::MeshRenderer* r : ctx.scene().FindObjectsOfType<engine::MeshRenderer>())
            r->shadowRadius = 0;
        auto replace = [](std::string_view path, std::shared_ptr<engine::Mesh> mesh) {
            if (engine::GameObject* go = engine::Context::Current().scene().Find(path))
                go->GetComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        };
        replace("Level_1/Ground", engine::MeshBuilder::Box({24, 1, 24}));
        replace("Level_1/Ground/field", engine::MeshBuilder::Plane(22, 22));
    }
    // A few frames: the patches grow in, every mesh is uploaded once.
    for (int i = 0; i < 40; ++i) ctx.Step(1.0 / 60.0);
    engine::Renderer* r = engine::Renderer::Get();
    for (auto _ : state) {
        r->RenderFrame();
        r->Finish();
    }
    state.counters["drawCalls"] = r->stats().drawCalls;
    state.counters["meshes"] = r->stats().meshes;
    state.counters["triangles"] = r->stats().triangles;
}
BENCHMARK(BM_ArenaFrame)->Arg(0)->Arg(1)->ArgName("look")->Unit(benchmark::kMillisecond);

}  // namespace
