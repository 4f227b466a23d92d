#include "screens/hud/PromptCenter.h"

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/timer/TimerDelay.h"
#include "framework/ui/PanelInstance.h"
#include "snake/Snake.h"

namespace {
constexpr float kZoomFrom = 5, kZoomTime = 0.3f, kBlinkTime = 0.4f;
constexpr int kBlinkLoops = 20;

// Stopping first makes a running timer count from the beginning: a prompt repeated 1.5 seconds
// into the 2 second lead brings its notice 3.5 seconds after the first call, and only once.
void Restart(NorkCore::TimerDelay& timer) {
    timer.Stop();
    timer.StartDelay();
}
}  // namespace

// Both are defined here because unique_ptr needs the complete TimerDelay type to destroy its
// object, and the header only declares that class.
PromptCenter::PromptCenter() = default;
PromptCenter::~PromptCenter() = default;

PromptCenter* PromptCenter::Instance() {
    return NorkCore::PanelInstance<PromptCenter>::Get();
}

void PromptCenter::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<PromptCenter>::Set(this);
    if (engine::Transform* t = transform().Find("WaveText")) _waveText = &t->gameObject();
    if (engine::Transform* t = transform().Find("BigWaveText")) _bigWaveText = &t->gameObject();
    if (engine::Transform* t = transform().Find("BigWaveText/Frame"))
        _frame = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
    // Fixed-step timers: they count game time and stop while the level is paused.
    _waveLead = std::make_unique<NorkCore::TimerDelay>(
        kLeadTime, [this] { WaveIn(); }, false);
    _bigLead = std::make_unique<NorkCore::TimerDelay>(
        kLeadTime, [this] { BigWaveIn(); }, false);
    _waveTimer = std::make_unique<NorkCore::TimerDelay>(
        kShowTime, [this] { SetActive(_waveText, false); }, false);
    _bigTimer = std::make_unique<NorkCore::TimerDelay>(
        kShowTime, [this] { SetActive(_bigWaveText, false); }, false);
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.LeaveGameEvent.Connect([this] { OnThisRest(); });
    _connections += play.LevelPassEvent.Connect([this](int) { OnThisRest(); });
    _connections += play.ReviveEvent.Connect([this] { ReviveGame(); });
    StageManager& stage = StageManager::GetInstance();
    _connections += stage.SnakeInitedEvent.Connect([this](Snake* s) { OnSnakeInited(s); });
    _connections += stage.WavePromptEvent.Connect([this](bool big) { big ? ShowBigWave() : ShowWaveText(); });
    OnSnakeInited(stage.GetSnake());
    SetActive(_waveText, false);
    SetActive(_bigWaveText, false);
}

void PromptCenter::OnDestroy() {
    _connections.DisconnectAll();
    // The timer callbacks capture this, so they must not fire after the panel is gone. The null
    // test covers a panel destroyed before OnInited made the timers.
    for (auto* t : {_waveLead.get(), _bigLead.get(), _waveTimer.get(), _bigTimer.get()})
        if (t) t->Stop();
    if (_scaleTween) _scaleTween->Kill();
    if (_frameTween) _frameTween->Kill();
}

void PromptCenter::OnSnakeInited(Snake* snake) {
    if (!snake || _snake.Get() == snake) return;
    _snake = snake;
    _connections += snake->DiedEvent.Connect([this] { OnDie(); });
}

void PromptCenter::SetActive(engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

void PromptCenter::ShowWaveText() {
    if (_waveLead) Restart(*_waveLead);
}

void PromptCenter::ShowBigWave() {
    if (_bigLead) Restart(*_bigLead);
}

void PromptCenter::WaveIn() {
    // The zoom works on the panel's own transform, so a big-wave text shown at the same time is
    // scaled too. The size is set to 5 before the text appears, and the tween brings it to 1 in
    // 0.3 seconds.
    transform().SetLocalScale(engine::Vector3::one() * kZoomFrom);
    Restart(*_waveTimer);
    SetActive(_waveText, true);
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = engine::DOScale(transform(), 1.0f, kZoomTime)->SetEase(engine::Ease::Linear);
}

void PromptCenter::BigWaveIn() {
    // An earlier blink can leave the frame partly faded, so it goes back to full alpha before the
    // new fade starts.
    if (auto* f = _frame.Get()) f->SetAlpha(1);
    SetActive(_bigWaveText, true);
    Restart(*_bigTimer);
    if (auto* f = _frame.Get()) {
        if (_frameTween) _frameTween->Kill();
        // Twenty loops of 0.4 seconds last 8 seconds, longer than the 3 seconds the text stays, so
        // it is the timer that ends the notice and not the blink.
        _frameTween = engine::DOFade(*f, 0, kBlinkTime)
                          ->SetEase(engine::Ease::Linear)
                          ->SetLoops(kBlinkLoops, engine::LoopType::Yoyo);
    }
}

void PromptCenter::OnThisRest() {
    // A notice still in its 2-second lead when the level ends would come up over the start screen.
    for (auto* t : {_waveLead.get(), _bigLead.get(), _waveTimer.get(), _bigTimer.get()})
        if (t) t->Stop();
    SetActive(_waveText, false);
    SetActive(_bigWaveText, false);
    SetVisibleFlag(true);
}

void PromptCenter::ReviveGame() {
    SetVisibleFlag(true);
}

void PromptCenter::OnDie() {
    SetVisibleFlag(false);
}
