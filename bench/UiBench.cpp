// UI toolkit cost on a canvas of 400 widgets: building it, and one frame of layout, draw-list
// collection and pointer hit tests (target: at most 0.5 ms per frame). And the game's own menu
// frame: the start screen of a returning player, headless, with the UI's kept layout, draw list
// and focus elements against the same frames with everything rebuilt (target: 20 us a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "GameOptions.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

/// 20 panels in 5 layers, each a row of 19 widgets (images, buttons with labels): 400 in all.
void BuildCanvas(Context& ctx) {
    Scene& scene = ctx.scene();
    GameObject& canvasGo = scene.CreateGameObject("Canvas", std::make_unique<RectTransform>(), nullptr);
    canvasGo.AddComponent<Canvas>();
    canvasGo.AddComponent<CanvasScaler>();
    canvasGo.AddComponent<GraphicRaycaster>();
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    // Every object made here gets a RectTransform at creation, which AsRect relies on; its result
    // is used without a null check.
    auto rect = [&](const std::string& name, Transform* parent, Vector2 pos, Vector2 size) -> GameObject& {
        GameObject& go = scene.CreateGameObject(name, std::make_unique<RectTransform>(), parent);
        auto* rt = AsRect(go.transform());
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    };
    int made = 0;
    for (int layer = 0; layer < 5; ++layer) {
        GameObject& layerGo = rect("Layer" + std::to_string(layer), &canvasGo.transform(), {}, {1080, 1920});
        for (int p = 0; p < 4; ++p) {
            // The four panels of a layer sit at y = -700, -250, 200 and 650. At 400 high they
            // leave 50 between neighbours, while the five layers repeat the same places, so one
            // point can lie over several stacked panels.
            GameObject& panel = rect("Panel", &layerGo.transform(),
                                     {0, -700.0f + 450.0f * static_cast<float>(p)}, {1080, 400});
            panel.AddComponent<CanvasGroup>();
            panel.AddComponent<Image>().SetColor({0, 0, 0, 0.3f});
            // Nineteen widgets of width 52 with 18 gaps of 4 take 988 + 72 = 1060, which fits the
            // panel's width of 1080.
            panel.AddComponent<HorizontalLayoutGroup>().spacing = 4;
            // Panels count as well as widgets: 5 * 4 * (1 + 19) = 400.
            ++made;
            for (int w = 0; w < 19; ++w, ++made) {
                GameObject& widget = rect("W" + std::to_string(w), &panel.transform(), {}, {52, 120});
                widget.AddComponent<Image>();
                // Over w = 0 to 18 this gives 7 buttons, 6 texts and 6 widgets with an image
                // alone.
                if (w % 3 == 0) {
                    widget.AddComponent<Button>();
                } else if (w % 3 == 1) {
                    auto& text = widget.AddComponent<Text>();
                    text.SetText("关卡 12");
                    text.SetFontSize(30);
                }
            }
        }
    }
    benchmark::DoNotOptimize(made);
}

void BM_UiBuildCanvas400(benchmark::State& state) {
    for (auto _ : state) {
        // The context is made and destroyed inside the timed loop, so the figure includes its
        // setup and teardown besides the build and the layout pass.
        Context ctx;
        BuildCanvas(ctx);
        ctx.Service<UiSystem>().UpdateLayout();
    }
}
BENCHMARK(BM_UiBuildCanvas400)->Unit(benchmark::kMillisecond);

void BM_UiFrame400(benchmark::State& state) {
    Context ctx;
    BuildCanvas(ctx);
    UiSystem& ui = ctx.Service<UiSystem>();
    // Must come after BuildCanvas, which creates the event system; the loop uses the pointer
    // unchecked.
    EventSystem* es = EventSystem::current();
    float x = 10;
    for (auto _ : state) {
        // One frame: layout and the draw list, plus a pointer moving and a tap.
        UiFrame frame = ui.BuildFrame();
        benchmark::DoNotOptimize(frame.items.data());
        // Moves 7 units a frame, from 17 in the first frame up to 535, then restarts at 10, so
        // successive taps do not repeat one position.
        x = x > 530 ? 10 : x + 7;
        es->InjectPointer({0, PointerEvent::Action::Move, {x, 480}, PointerButton::Left, {}});
        es->InjectPointer({0, PointerEvent::Action::Down, {x, 480}, PointerButton::Left, {}});
        es->InjectPointer({0, PointerEvent::Action::Up, {x, 480}, PointerButton::Left, {}});
    }
}
BENCHMARK(BM_UiFrame400)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast400(benchmark::State& state) {
    Context ctx;
    BuildCanvas(ctx);
    UiSystem& ui = ctx.Service<UiSystem>();
    for (auto _ : state) {
        // The same point in every iteration and no injected events, which separates the cost of
        // the ray query from that of BM_UiFrame400.
        auto hits = ui.Raycast({270, 480});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiRaycast400)->Unit(benchmark::kMicrosecond);

/// The booted game on its start screen, a returning player's profile, the screen settled.
class StartScreen {
public:
    StartScreen() {
        engine::Log::SetEnabled(false);
        const std::string data = "/tmp/loopsnake-bench-menu";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data + "/player_data")
            << R"({"isNewPlay": false, "isNewAttack": false, "isNewSkill": false})";
        loopsnake::GameOptions o;
        o.headless = true;
        o.seed = 1;
        o.debug = false;
        o.dataDir = data;
        if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env)
            o.assetsDir = (std::filesystem::path(env) / "assets").string();
        ctx = std::make_unique<Context>();
        ctx->SetHeadless(true);
        engine::Random::InitState(*o.seed);
        std::string error;
        if (!loopsnake::BootGame(*ctx, o, error)) throw std::runtime_error(error);
        // The screens slide in and the focus settles on Play.
        for (int i = 0; i < 180; ++i) ctx->Step(1.0 / 60.0);
        auto* nav = FocusNavigator::Find();
        if (!nav || nav->FocusedPath().find("Play") == std::string::npos)
            throw std::runtime_error("the start screen did not come up with the focus on Play");
    }
    std::unique_ptr<Context> ctx;
};

/// Frames of the start screen in pairs: the game's frame as it runs, then one after marking the
/// whole UI changed (every layout, draw list and focus pass rebuilt: the cost before the UI kept
/// them). Reported: microseconds a frame of each (medians of blocks of 60 frames) and the ratio.
void BM_StartScreenFrame(benchmark::State& state) {
    std::unique_ptr<StartScreen> screen;
    try {
        screen = std::make_unique<StartScreen>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Context& ctx = *screen->ctx;
    using Clock = std::chrono::steady_clock;
    std::vector<double> kept, rebuilt;
    constexpr int kBlock = 60;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const auto t0 = Clock::now();
            for (int f = 0; f < kBlock; ++f) {
                if (pass == 1) UiSystem::Get().MarkDirty();
                ctx.Step(1.0 / 60.0);
            }
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kBlock;
            (pass == 0 ? kept : rebuilt).push_back(us);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double k = median(kept), r = median(rebuilt);
    state.counters["kept_us"] = k;
    state.counters["rebuilt_us"] = r;
    state.counters["rebuilt_over_kept"] = k > 0 ? r / k : 0.0;
}
BENCHMARK(BM_StartScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
