#include "elements/thunder/ThunderController.h"

#include <nlohmann/json.hpp>

#include "core/config/ConfigManager.h"
#include "core/pool/ObjectManager.h"
#include "elements/base/StageServices.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/ui/SpriteFrameAnimation.h"
#include "snake/Snake.h"

namespace {
constexpr float kStrikeHeight = 1;
const char* const kStrikePath = "Effect/shandian001";
const char* const kWarningPath = "Effect/shandian003";
}  // namespace

void ThunderController::Awake() {
    // The start delay is counted from here, not from `Init`.
    _currentTime = engine::Time::State().fixedTime;
    CheckFunc = &ThunderController::StartCheck;
    ObjectManager& objects = ObjectManager::GetInstance();
    _thunderWarning = objects.GetResourcesObject(kWarningPath);
    _thunder = objects.GetResourcesObject(kStrikePath);
    for (engine::GameObject* go : {_thunderWarning.Get(), _thunder.Get()}) {
        // An effect object that could not be had is skipped; later uses test for null too, so the
        // hazard runs without its visuals.
        if (!go) continue;
        go->SetActive(false);
        go->transform().SetParent(&transform(), true);
    }
    // Off until `Init`; a level object copied inactive wakes its controller only after the
    // stage has already called `Init`, which must stand.
    if (!_inited) SetEnabled(false);
}

void ThunderController::Init(const ThunderConfig* config) {
    // The record is copied, so the caller's pointer is not needed after this call.
    _config = config ? *config : ConfigManager::GetInstance().GetDefaultThunderConfig();
    _inited = true;
    SetEnabled(true);
    // The section follows the newest level's thunder; a gone controller reads as null.
    engine::Context::Current().Service<engine::StateDump>().Add(
        "thunder", [ref = engine::Ref<ThunderController>(this)]() -> nlohmann::json {
            ThunderController* t = ref.Get();
            if (!t) return nullptr;
            engine::Vector3 p = t->_attackPos;
            return {{"started", t->_isStarted}, {"phase", t->_attackPhase}, {"attackPos", {p.x, p.y, p.z}}};
        });
}

void ThunderController::FixedUpdate() {
    const double now = engine::Time::State().fixedTime;
    (this->*CheckFunc)(now - _currentTime);
}

void ThunderController::StartCheck(double t) {
    if (t <= _config.StartTime) return;
    _isStarted = true;
    _currentTime = engine::Time::State().fixedTime;
    // From the next step on the cycle check runs; nothing in this class goes back to the start
    // check after that.
    CheckFunc = &ThunderController::CycleCheck;
    ShowWarning();
    _attackPhase = Warning;
}

void ThunderController::CycleCheck(double t) {
    // At most one phase change happens per step, because the branches are exclusive. The clock
    // restarts at the current time, so any overshoot is not taken off the next phase: with a 1 s
    // warning and steps of 0.02 s, a strike that comes at 1.02 s still stays for its full time.
    if (_attackPhase == Waiting && t > _config.Interval) {
        ShowWarning();
        _currentTime = engine::Time::State().fixedTime;
        _attackPhase = Warning;
    } else if (_attackPhase == Warning && t > _config.WarningTime) {
        Attack();
        _currentTime = engine::Time::State().fixedTime;
        _attackPhase = Striking;
    } else if (_attackPhase == Striking && t > _config.DisapperaTimer) {
        HideAll();
        _currentTime = engine::Time::State().fixedTime;
        _attackPhase = Waiting;
    }
}

void ThunderController::ShowWarning() {
    engine::GameObject* mark = _thunderWarning.Get();
    Snake* snake = StageServices::Current().GetSnake();
    const engine::Vector3 head = snake ? snake->GetPosition() : engine::Vector3{};
    const float height = mark ? mark->transform().position().y : 0.0f;
    // The strike point is fixed now: the snake has the warning time to leave it.
    _attackPos = {head.x, height, head.z};
    if (mark) {
        mark->transform().SetPosition(_attackPos);
        mark->SetActive(true);
    }
}

void ThunderController::Attack() {
    _attackPos.y = kStrikeHeight;
    if (engine::GameObject* mark = _thunderWarning.Get()) mark->SetActive(false);
    if (engine::GameObject* strike = _thunder.Get()) {
        strike->transform().SetPosition(_attackPos);
        strike->SetActive(true);
        if (auto* frames = strike->GetComponent<NorkCore::SpriteFrameAnimation>()) frames->Play();
    }
    StageServices::Current().BeThunderStruck(_attackPos, _config.Range);
}

void ThunderController::HideAll() {
    if (engine::GameObject* mark = _thunderWarning.Get()) mark->SetActive(false);
    if (engine::GameObject* strike = _thunder.Get()) strike->SetActive(false);
}
