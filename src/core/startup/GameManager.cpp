#include "core/startup/GameManager.h"

#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/play/StageBindings.h"
#include "core/pool/ObjectManager.h"
#include "core/pool/ObjectPool.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/HUDFPS.h"
#include "core/tools/Tools.h"
#include "elements/monster/BooldManager.h"
#include "elements/props/PropManager.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Context.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/application/GameApplication.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundSwitch.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/GameCamera.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/module/IRoutineExecutor.h"
#include "framework/ui/UICanvas.h"
#include "profile/PlayerManager.h"
#include "services/ads/NORKAdsManager.h"
#include "services/analytics/GameInfoStatManager.h"
#include "snake/Snake.h"
#include "tables/BaseModel.h"
#include "tables/ModelManager.h"

namespace {
struct GameManagerSlot {
    engine::Ref<GameManager> instance;
    // Kept beside the instance rather than in it, so that settings can be written before the
    // component exists.
    GameManager::BuildSettings settings;
};
GameManagerSlot& Slot() {
    return engine::Context::Current().Service<GameManagerSlot>();
}
}  // namespace

GameManager::BuildSettings& GameManager::Settings() {
    return Slot().settings;
}

GameManager* GameManager::Instance() {
    return Slot().instance.Get();
}

void GameManager::Init() {
    auto& scene = engine::Context::Current().scene();
    if (scene.FindObjectOfType<GameManager>(true)) return;
    scene.CreateGameObject("GameManager").AddComponent<GameManager>();
}

void GameManager::Awake() {
    isDebug = Settings().isDebug;
    AppPlatFrom = Settings().platform;
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(0);
    SetDebug(isDebug);
    Slot().instance = this;
    InitManager();
    if (!Settings().application) return;
    InitApplication();
    ObjectPool::Instance().Init();
}

void GameManager::SetDebug(bool flag) {
    engine::Log::SetEnabled(flag);
    // The canvas does not exist yet at this point in Awake; the readout makes its label later,
    // from its own Update.
    if (flag) gameObject().scene().CreateGameObject("HUDFPS").AddComponent<HUDFPS>();
}

namespace {

/// The profile's bounds come from the data: the number of levels, each skill table's last row.
ProfileLimits LimitsFromData() {
    const auto& tables = Tables::ModelManager::Instance();
    ProfileLimits limits;
    // Gives the key of a table's last row, or the fallback for an empty table: rows keyed 1 to 30
    // give 30, no rows give 1. This relies on the highest level standing last.
    auto lastKey = [&](const char* table, int fallback) {
        auto rows = tables.getModels<Tables::BaseModel>(table);
        return rows.empty() ? fallback : rows.back().first;
    };
    // Counts rows instead of reading the last key, so level numbers are expected to run from 1
    // without gaps.
    limits.maxLevel = static_cast<int>(tables.getModels<Tables::BaseModel>("Level").size());
    const std::pair<Skill, const char*> skills[] = {
        {Skill::ap, "snake_skill_ap"},       {Skill::dailymoney, "snake_skill_daily_money"},
        {Skill::hp, "snake_skill_hp"},       {Skill::rangevalue, "snake_skill_money_range"},
        {Skill::speed, "snake_skill_speed"}, {Skill::tailspeed, "snake_skill_tail_speed"},
    };
    // The enum value is the index into skillMaxLevel, so a new skill needs both its slot there and
    // its line in the list above.
    for (auto [skill, table] : skills)
        limits.skillMaxLevel[static_cast<std::size_t>(skill)] = lastKey(table, 1);
    limits.vigorNumMax = ConfigManager::GetInstance().GetAccordTimeConfig().vigorNumMax;
    return limits;
}

}  // namespace

void GameManager::InitManager() {
    // The seams below the stage reach it and the play flow through its bindings from the start:
    // managers and the snake subscribe through them as they start.
    StageBindings::Install();
    // The managers in their fixed order; each later subsystem takes its place in this list.
    NORKAdsManager::Instance().Initi(AppPlatFrom);
    // Explosions and deaths vibrate the device through the facade.
    Tools::GetState().vibrate = [](const std::string& time, const std::string& vigor) {
        NORKAdsManager::Instance().StartVibrator(time, vigor);
    };
    // The tables and records are loaded already (by the startup check, or by `WireGame` for
    // a run without it).
    BooldManager::GetInstance().Init();
    ObjectManager::GetInstance().Init();
    StageManager::GetInstance().Init();
    RewardManager::GetInstance().Init();
    auto& profile = PlayerManager::GetInstance();
    profile.SetLimits(LimitsFromData());
    profile.Init();
    AllUIInitedEvent.Add({&profile, &PlayerManager::OnAllUIInited});
    // The framework's sound switch follows the profile's.
    profile.SoundChangedEvent.Add([&sound = NorkCore::SoundSwitch::Get()](bool on) { sound.Set(on); });
    // Switching the scene's listener off silences every source, also those that do not follow
    // the switch themselves. It is looked up when the switch is first used (the camera carries it).
    profile.SetAudioListenerFinder([&scene = gameObject().scene()]() -> std::function<void(bool)> {
        auto* listener = scene.FindObjectOfType<engine::AudioListener>(true);
        if (!listener) return {};
        return [ref = engine::Ref<engine::AudioListener>(listener)](bool on) {
            if (engine::AudioListener* l = ref.Get()) l->SetEnabled(on);
        };
    });
    PlayManager::GetInstance().Init();
    SpawnManager::Init();
    MonsterSkillManager::GetInstance().Init();
    PropManager::Instance().Init();
    GameInfoStatManager& stat = GameInfoStatManager::Instance();
    stat.AppPlatFrom = AppPlatFrom;
    stat.Initi();
}

void GameManager::InitApplication() {
    GameManager* self = Instance();
    auto& scene = self->gameObject().scene();
    // Stray scene content gives way to the templates' own copies.
    if (auto* canvas = scene.Find("Canvas")) scene.DestroyImmediate(canvas);
    if (auto* es = scene.Find("EventSystem")) scene.DestroyImmediate(es);
    if (auto* cam = engine::Camera::main()) scene.DestroyImmediate(&cam->gameObject());
    for (auto* light : scene.FindObjectsOfType<engine::Light>(true))
        scene.DestroyImmediate(&light->gameObject());

    engine::Instantiate(engine::Resources::Load("Light"));
    auto info = std::make_shared<NorkCore::GameApplicationInfo>();
    if (auto* cam = engine::Instantiate(engine::Resources::Load("Camera")))
        info->GameCamera = cam->GetComponent<engine::Camera>();
    if (auto* canvas = engine::Instantiate(engine::Resources::Load("Canvas"))) {
        info->UiCanvas = canvas->GetComponent<engine::ui::Canvas>();
    }
    if (auto* es = engine::Instantiate(engine::Resources::Load("EventSystem"))) {
        info->EventSystem = es->GetComponent<engine::ui::EventSystem>();
    }
    // The camera controller reads the game's camera tuning when the camera module is built.
    const GameConfig& game = ConfigManager::GetInstance().GetGameConfig();
    auto& camera = engine::Context::Current().Service<NorkCore::CameraControllerSetup>();
    camera.settings = {game.CameraOffset, game.CameraRotaion, game.shakeRange,    game.shakeTime,
                       game.shakeDir,     game.InitDic,       game.AddStartCount, game.OneDic};
    // The view widens with the bodies the snake owns (in the chain, queued or about to join).
    camera.bodyLength = [snake = engine::Ref<Snake>(StageManager::GetInstance().GetSnake())] {
        const Snake* s = snake.Get();
        return s ? s->CurrentBodyLength() : 0;
    };
    self->_gameApplication = std::make_unique<NorkCore::GameApplication>(info);
    self->_gameApplication->InitConfig(ConfigManager::GetInstance().CreateApplicationData());
    NorkCore::GameApplication* app = self->_gameApplication.get();
    StageManager::GetInstance().hooks.startRoutine = [app](engine::Routine r) {
        return app->GetRoutineExecutor()->StartRoutine(std::move(r));
    };
    PlayManager::GetInstance().hooks.startFollow = [app](Snake& snake) {
        if (app->AppCamera) app->AppCamera->StartFollow(&snake);
    };
    // The star sound rises with the pick-up combo.
    if (auto* audio = NorkCore::AudioManager::Instance())
        audio->comboPitch = [] { return Tools::CalDoubleHitAudioSpeed(); };
    self->AddUi();
    if (Snake* snake = StageManager::GetInstance().GetSnake(); snake && app->AppCamera) {
        app->AppCamera->MoveTo(snake->GetPosition() + game.CameraOffset);
    }
    engine::Localization::Instance().SetCurrentLanguage(PlayerManager::GetInstance().GetLanguage());
}

void GameManager::AddUi() {
    auto items = ConfigManager::GetInstance().GetUiResourceItemDatas();
    // The count is complete before the first AddUI, because a panel may report during that very
    // call. Counting up inside the loop could reach the end after the first panel.
    _uiLength = static_cast<int>(items.size());
    auto* canvas = _gameApplication ? _gameApplication->AppUiCanvas : nullptr;
    if (!canvas) return;
    // The listener has to be in place before the loop, or early reports would be lost and the
    // count would never run out.
    canvas->GetUiEventCenter()->AddEventListener(NorkCore::UIAddedEvent::UIAdded,
                                                 {this, &GameManager::OnUIAdded});
    for (const auto& [id, item] : items) canvas->AddUI(id);
}

void GameManager::OnUIAdded(NorkCore::CoreEvent&) {
    // Compares the value before the decrement, so the event fires exactly on the last expected
    // report: with three panels the values are 3, 2, 1. Panels added later see 0 or less and do
    // not fire it again.
    int before = _uiLength--;
    if (before == 1) AllUIInitedEvent.Invoke();
}
