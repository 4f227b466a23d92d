#include "core/startup/GameWiring.h"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/startup/GameComponents.h"
#include "core/startup/GameManager.h"
#include "core/startup/StartupCheck.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/PrivateDataDir.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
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

namespace {

/// Owns the UI's GL drawing for the window's lifetime; made after the window, so the context
/// drops it first, while GL is still there.
class UiDrawing {
public:
    ~UiDrawing() { renderer.Shutdown(); }
    engine::ui::UiRenderer renderer;
};

void OpenWindow(engine::Context& context, const GameWiring& wiring) {
    std::string why;
    if (!engine::Window::Create(wiring.width, wiring.height, &why)) {
        engine::Log::Warning("{}; running headless", why);
        context.SetHeadless(true);
        return;
    }
    auto& drawing = context.SetService(std::make_unique<UiDrawing>());
    engine::ui::GlyphSet glyphs;
    // The shipped assets carry the list of the characters they use.
    const auto list = engine::Resources::Root() / engine::ui::GlyphSet::kListPath;
    if (wiring.scanGlyphs || !glyphs.AddListFile(list)) glyphs.AddFilesUnder(engine::Resources::Root());
    if (drawing.renderer.Init(glyphs)) {
        drawing.renderer.Install(context);
    } else {
        engine::Log::Error("the UI font could not be loaded; the UI is not drawn");
    }
}

/// The window (unless the run is headless or none opens); headless, nothing is drawn, but
/// visibility notices still follow the cameras.
void OpenDisplay(engine::Context& context, const GameWiring& wiring) {
    if (!context.headless()) OpenWindow(context, wiring);
    if (context.headless()) engine::Renderer::InstallFrameHook(context);
}

/// The tables and records the startup check would have loaded, without it.
void LoadData() {
    if (auto error = Tables::ModelManager::Instance().InitSystemData(""))
        throw ConfigError(error->ToString());
    if (!ConfigManager::GetInstance().IsInited()) ConfigManager::GetInstance().Init();
}

void MakeProfile(const GameWiring& wiring) {
    PlayerManager::Settings settings;
    settings.dataDir = wiring.dataDir;
    settings.clock = wiring.clock;
    auto profile = std::make_unique<PlayerManager>(std::move(settings));
    // Shown even with logging off: a player must know when progress is not being kept. A log
    // that shows warnings has already written it.
    profile->SetTroubleReport([](const std::string& line) {
        if (!engine::Log::ShowsProblems()) std::fprintf(stderr, "loopsnake: warning: %s\n", line.c_str());
    });
    PlayerManager::SetInstance(std::move(profile));
}

/// The ad networks' behaviour: the data folder's file, then the given settings.
std::optional<std::string> LoadAdSettings(const GameWiring& wiring) {
    AdSdkSettings& ads = AdSdkSettings::Current();
    const auto file = engine::PrivateDataDir::Resolve(wiring.dataDir) / AdSdkSettings::kFileName;
    if (auto problem = ads.LoadFile(file)) return problem;
    for (const auto& [name, text] : wiring.adSettings) {
        if (auto problem = ads.Set(name, text)) return problem;
    }
    return std::nullopt;
}

nlohmann::json UiDump() {
    nlohmann::json visible = nlohmann::json::array();
    const GameManager* game = GameManager::Instance();
    const NorkCore::GameApplication* app = game ? game->gameApplication() : nullptr;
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
}

void AddDumpSections(engine::Context& context) {
    auto& dump = context.Service<engine::StateDump>();
    dump.Add("profile", [] { return PlayerManager::GetInstance().DumpJson(); });
    dump.Add("settings", [] { return GameSettings::GetInstance().DumpJson(); });
    dump.Add("ads", [] { return NORKAdsManager::Instance().DumpJson(); });
    dump.Add("ui", UiDump);
}

/// The play flow's fades go through the full-screen mask while there is one.
void HandMaskToPlay(PlayManager& play) {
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
}

}  // namespace

std::optional<std::string> WireGame(engine::Context& context, const GameWiring& wiring) {
    RegisterGameComponents();
    if (wiring.parts == GameWiring::Parts::Components) return std::nullopt;
    const bool game = wiring.parts == GameWiring::Parts::Game;
    // The UI follows the screen: this size headless, the window's drawable at every change.
    engine::Screen::SetSize(wiring.width, wiring.height);

    auto& tables = Tables::ModelManager::Instance();
    if (wiring.tableText && !game) {
        tables.SetTextSource(wiring.tableText);
    } else {
        tables.SetTextSource([](const std::string& path, std::string& why) {
            auto text = engine::Resources::LoadText(path);
            if (!text) why = engine::Resources::LastError();
            return text;
        });
    }
    if (game) {
        // Everything the assets must hold is checked (and the tables, strings and records
        // loaded) before a window opens; the first problem stops the run.
        if (auto problems = StartupCheck::Run(tables, true); !problems.empty()) return problems.front();
        OpenDisplay(context, wiring);
    }
    engine::Input::Instance();
    if (game) InstallMenuFocus();
    engine::ui::UiSystem::Get().SetTemplateFactory([](const std::string& path, engine::Transform* parent) {
        return engine::Instantiate(engine::Resources::Load(path), parent);
    });
    MakeProfile(wiring);
    {
        const PlayerManager& pm = PlayerManager::GetInstance();
        InstallDisplaySettings();
        GameSettings::GetInstance().Load(pm.GetFileSystem(), pm.GetFilePath().parent_path(), pm.GetClock());
    }
    if (auto problem = LoadAdSettings(wiring)) return problem;

    auto& settings = GameManager::Settings();
    settings.isDebug = wiring.isDebug;
    settings.platform = wiring.platform;
    settings.application = game;
    AddDumpSections(context);

    try {
        if (!game) LoadData();
        if (game && engine::Resources::Exists(StartupCheck::kBootScene))
            engine::Instantiate(engine::Resources::Load(StartupCheck::kBootScene));
        GameManager::Init();
        auto& play = PlayManager::GetInstance();
        HandMaskToPlay(play);
        if (wiring.uiGallery) {
            UIGallery::ShowGallery();
        } else if (wiring.level) {
            // Tests and play-testing go straight into a level; a player starts on the start screen.
            play.StartAtLaunch(wiring.level);
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}
