#include "GameBoot.h"

#include <chrono>
#include <memory>

#include "SimulatedClock.h"
#include "WindowSize.h"
#include "core/startup/AppPlatFrom.h"
#include "core/startup/GameWiring.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"

namespace loopsnake {
namespace {

/// Where the simulated clock of a reproducible headless run starts.
constexpr const char* kSimulatedClockStart = "2026-01-01 12:00:00";

void InstallScriptActions(engine::Context& context) {
    auto& actions = context.Service<engine::ScriptActions>();
    actions.Set("click", [](const std::vector<std::string>& args) -> std::string {
        auto* es = engine::ui::EventSystem::current();
        if (!es) return "no UI event system";
        auto result = es->ClickPath(args.at(0));
        return result.ok ? std::string() : result.reason;
    });
    actions.Set("pause", [&context](const std::vector<std::string>&) -> std::string {
        context.NotifyPause(true);
        return {};
    });
    actions.Set("resume", [&context](const std::vector<std::string>&) -> std::string {
        context.NotifyPause(false);
        return {};
    });
    actions.Set("window", [](const std::vector<std::string>& args) -> std::string {
        const std::string& what = args.at(0);
        engine::Window* w = engine::Window::Get();
        if (what == "fullscreen" || what == "windowed") {
            if (!w) return "fullscreen needs a window (the run is headless)";
            w->SetFullscreen(what == "fullscreen");
            return {};
        }
        std::string error;
        auto size = ParseWindowSize(what, "window", &error);
        if (!size) return error;
        // Headless, the configured screen takes the size; everything that follows it sees the change.
        if (w) {
            w->Resize(size->width, size->height);
        } else {
            engine::Screen::SetSize(size->width, size->height);
        }
        return {};
    });
    actions.Set("screenshot", [](const std::vector<std::string>& args) -> std::string {
        engine::Window* w = engine::Window::Get();
        if (!w) return "screenshots need a window (the run is headless)";
        w->RequestScreenshot(args.at(0), [file = args.at(0)](const std::string& err) {
            if (!err.empty()) engine::Log::Error("{}: {}", file, err);
        });
        return {};
    });
}

}  // namespace

bool BootGame(engine::Context& context, const GameOptions& options, std::string& error) {
    if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
    InstallScriptActions(context);
    GameWiring wiring;
    wiring.width = options.width;
    wiring.height = options.height;
    // The shipped assets carry the list of the characters they use; another assets folder may
    // hold any text, so it is scanned.
    wiring.scanGlyphs = !options.assetsDir.empty();
    wiring.dataDir = options.dataDir;
    if (options.seed || options.simulatedClock) {
        // A reproducible run (headless or in a window) simulates the local clock too: it starts
        // at a fixed moment and advances with the run's stepped time, so every time stamp
        // repeats from run to run and a windowed recording replays headless.
        auto start = *engine::TimeText::Parse(kSimulatedClockStart);
        auto clock = std::make_shared<engine::ManualClock>(start);
        auto& simulated = context.SetService(std::make_unique<SimulatedClock>(SimulatedClock{clock, start}));
        context.AddFrameHook(engine::FramePhase::Input, -100, [&simulated, &context] {
            auto elapsed = static_cast<long long>(context.time().unscaledTime);
            simulated.clock->Set(simulated.start + std::chrono::seconds(elapsed));
        });
        wiring.clock = clock;
    }
    wiring.isDebug = options.debug.value_or(false);
    wiring.platform = AppPlatFromName(options.channel).value_or(AppPlatFrom::m4399);
    wiring.adSettings = options.adSettings;
    wiring.uiGallery = options.uiGallery;
    wiring.level = options.level;
    if (auto problem = WireGame(context, wiring)) {
        error = *problem;
        return false;
    }
    return true;
}

}  // namespace loopsnake
