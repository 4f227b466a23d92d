#include "GameBoot.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>

#include "SimulatedClock.h"
#include "WindowSize.h"
#include "core/play/PlayManager.h"
#include "core/startup/AppPlatFrom.h"
#include "core/startup/GameComponents.h"
#include "core/startup/GameManager.h"
#include "core/startup/StartupCheck.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/PrivateDataDir.h"
#include "engine/platform/TimeText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GlyphSet.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"
#include "profile/GameSettings.h"
#include "profile/PlayerManager.h"
#include "screens/MenuFocus.h"
#include "screens/settings/DisplaySettings.h"
#include "screens/widgets/AllUIMask.h"
#include "screens/widgets/UIGallery.h"
#include "screens/widgets/UIMsgHint.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/AdSdkSettings.h"
#include "tables/ModelManager.h"

namespace loopsnake {
namespace {

/// Where the simulated clock of a reproducible headless run starts.
constexpr const char* kSimulatedClockStart = "2026-01-01 12:00:00";

/// Owns the UI's GL drawing for the window's lifetime; made after the window, so the context
/// drops it first, while GL is still there.
class UiDrawing {
public:
    ~UiDrawing() { renderer.Shutdown(); }
    engine::ui::UiRenderer renderer;
};

void OpenWindow(engine::Context& context, const GameOptions& options) {
    std::string why;
    if (!engine::Window::Create(options.width, options.height, &why)) {
        engine::Log::Warning("{}; running headless", why);
        context.SetHeadless(true);
        return;
    }
    auto& drawing = context.SetService(std::make_unique<UiDrawing>());
    engine::ui::GlyphSet glyphs;
    // The shipped assets carry the list of the characters they use; another assets folder
    // (`--assets-dir`) may hold any text, so it is scanned.
    const auto list = engine::Resources::Root() / engine::ui::GlyphSet::kListPath;
    if (!options.assetsDir.empty() || !glyphs.AddListFile(list))
        glyphs.AddFilesUnder(engine::Resources::Root());
    if (drawing.renderer.Init(glyphs)) {
        drawing.renderer.Install(context);
    } else {
        engine::Log::Error("the UI font could not be loaded; the UI is not drawn");
    }
}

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
    RegisterGameComponents();
    if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
    // The UI follows the screen: this size headless, the window's drawable at every change.
    engine::Screen::SetSize(options.width, options.height);

    // Everything the assets must hold is checked (and the tables, strings and records loaded)
    // before a window opens; the first problem stops the run.
    Tables::ModelManager::Instance().SetTextSource([](const std::string& path, std::string& why) {
        auto text = engine::Resources::LoadText(path);
        if (!text) why = engine::Resources::LastError();
        return text;
    });
    if (auto problems = StartupCheck::Run(Tables::ModelManager::Instance(), true); !problems.empty()) {
        error = problems.front();
        return false;
    }

    if (context.headless()) {
        // Nothing is drawn, but visibility notices still follow the cameras.
        engine::Renderer::InstallFrameHook(context);
    } else {
        OpenWindow(context, options);
        if (context.headless()) engine::Renderer::InstallFrameHook(context);
    }
    engine::Input::Instance();
    InstallMenuFocus();
    InstallScriptActions(context);
    engine::ui::UiSystem::Get().SetTemplateFactory([](const std::string& path, engine::Transform* parent) {
        return engine::Instantiate(engine::Resources::Load(path), parent);
    });
    PlayerManager::Settings profile;
    profile.dataDir = options.dataDir;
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
        profile.clock = clock;
    }
    auto profileManager = std::make_unique<PlayerManager>(std::move(profile));
    // Shown even with logging off: a player must know when progress is not being kept. A log
    // that shows warnings has already written it.
    profileManager->SetTroubleReport([](const std::string& line) {
        if (!engine::Log::ShowsProblems()) std::fprintf(stderr, "loopsnake: warning: %s\n", line.c_str());
    });
    PlayerManager::SetInstance(std::move(profileManager));
    {
        const PlayerManager& pm = PlayerManager::GetInstance();
        InstallDisplaySettings();
        GameSettings::GetInstance().Load(pm.GetFileSystem(), pm.GetFilePath().parent_path(), pm.GetClock());
    }

    // The ad networks' behaviour: the data dir's file, then the command line.
    AdSdkSettings& ads = AdSdkSettings::Current();
    const auto adsFile = engine::PrivateDataDir::Resolve(options.dataDir) / AdSdkSettings::kFileName;
    if (auto problem = ads.LoadFile(adsFile)) {
        error = *problem;
        return false;
    }
    for (const auto& [name, text] : options.adSettings) {
        if (auto problem = ads.Set(name, text)) {
            error = *problem;
            return false;
        }
    }

    auto& settings = GameManager::Settings();
    settings.isDebug = options.debug.value_or(false);
    settings.platform = AppPlatFromName(options.channel).value_or(AppPlatFrom::m4399);

    auto& dump = context.Service<engine::StateDump>();
    dump.Add("profile", [] { return PlayerManager::GetInstance().DumpJson(); });
    dump.Add("settings", [] { return GameSettings::GetInstance().DumpJson(); });
    dump.Add("ads", [] { return NORKAdsManager::Instance().DumpJson(); });
    dump.Add("ui", [] {
        nlohmann::json visible = nlohmann::json::array();
        auto* app = NorkCore::GameApplication::CurrentApplication();
        if (app && app->AppUiCanvas) {
            for (int id : app->AppUiCanvas->VisiblePanelIds()) visible.push_back(id);
        }
        nlohmann::json toasts = nlohmann::json::array();
        if (const UIMsgHint* hints = UIMsgHint::Instance()) {
            for (const std::string& text : hints->ShownTexts()) toasts.push_back(text);
        }
        const auto* nav = engine::ui::FocusNavigator::Find();
        const std::string focus = nav ? nav->FocusedPath() : std::string();
        nlohmann::json focusable = nlohmann::json::array();
        if (nav) {
            for (const auto& e : nav->elements()) {
                if (const engine::GameObject* go = e.object.Get()) focusable.push_back(go->name());
            }
        }
        return nlohmann::json{
            {"visiblePanels", visible}, {"toasts", toasts}, {"focus", focus}, {"focusable", focusable}};
    });

    try {
        if (engine::Resources::Exists(StartupCheck::kBootScene))
            engine::Instantiate(engine::Resources::Load(StartupCheck::kBootScene));
        GameManager::Init();
        auto& play = PlayManager::GetInstance();
        play.hooks.showMask = [](std::function<void()> done) {
            if (auto* mask = AllUIMask::Instance()) {
                mask->Show(std::move(done));
            } else {
                done();
            }
        };
        play.hooks.closeMask = [](std::function<void()> done) {
            if (auto* mask = AllUIMask::Instance()) {
                mask->Close(std::move(done));
            } else {
                done();
            }
        };
        if (options.uiGallery) {
            UIGallery::ShowGallery();
        } else if (options.level) {
            // Tests and play-testing go straight into a level; a player starts on the start screen.
            play.StartAtLaunch(options.level);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace loopsnake
