#include "screens/hud/PlayGame.h"

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PanelInstance.h"
#include "screens/hud/LevelPausPanel.h"
#include "snake/Snake.h"

namespace {
constexpr float kFlashTime = 1;
}  // namespace

PlayGame* PlayGame::Instance() {
    return NorkCore::PanelInstance<PlayGame>::Get();
}

void PlayGame::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<PlayGame>::Set(this);
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect([this] { OnStartGame(); });
    _connections += play.LevelPassEvent.Connect([this](int id) { OnLevelPass(id); });
    _connections += play.ReviveEvent.Connect([this] { OnSnakeRevive(); });
    _connections += play.LeaveGameEvent.Connect([this] { Hide(); });
    StageManager& stage = StageManager::GetInstance();
    _connections += stage.SnakeInitedEvent.Connect([this](Snake* s) { OnSnakeInited(s); });
    OnSnakeInited(stage.GetSnake());
    if (engine::Transform* t = transform().Find(PausBtnPath)) {
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            _connections += b->onClick.Connect([this] { ClickPaus(); });
    } else {
        engine::Log::Warning("PlayGame: no pause button at \"{}\"", PausBtnPath);
    }
    if (engine::Transform* t = transform().Find(TestBtnPath)) {
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            _connections += b->onClick.Connect([this] { ClickTest(); });
    }
    if (engine::Transform* t = transform().Find(NoticePath))
        _notice = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
    _sound = GetComponent<engine::AudioSource>();
    SetVisibleFlag(false);
}

void PlayGame::OnDestroy() {
    StopFlash();
    _connections.DisconnectAll();
}

void PlayGame::OnSnakeInited(Snake* snake) {
    // The second test matters when one snake is announced twice: without it, DiedEvent would get a
    // second handler.
    if (!snake || _snake.Get() == snake) return;
    _snake = snake;
    _connections += snake->DiedEvent.Connect([this] { OnSnakeDied(); });
}

void PlayGame::OnStartGame() {
    SetVisibleFlag(true);
    if (auto* n = _notice.Get()) n->SetAlpha(0);
    if (auto* s = _sound.Get()) s->Play();
}

void PlayGame::OnSnakeRevive() {
    SetVisibleFlag(true);
    if (auto* s = _sound.Get()) s->Play();
}

void PlayGame::OnLevelPass(int) {
    if (auto* s = _sound.Get()) s->Pause();
    SetVisibleFlag(false);
    // The tween is ended before the alpha is set, because a live flash would write its own value
    // over the 0.
    StopFlash();
    if (auto* n = _notice.Get()) n->SetAlpha(0);
}

void PlayGame::OnSnakeDied() {
    // Death does not stop the flash, so a notice already earned goes on flashing after a revival.
    SetVisibleFlag(false);
}

void PlayGame::Hide() {
    StopFlash();
    if (auto* n = _notice.Get()) n->SetAlpha(0);
    SetVisibleFlag(false);
}

void PlayGame::StopFlash() {
    if (_flash) _flash->Kill();
    // Dropping the pointer lets IsFlashing report false at once, so ShowLevelPass can start a new
    // flash in the next level.
    _flash.reset();
}

void PlayGame::ClickPaus() {
    if (LevelPausPanel* pause = LevelPausPanel::Instance()) pause->Show();
}

void PlayGame::ClickTest() {
    PlayManager::GetInstance().LevelPassTest();
}

void PlayGame::ShowLevelPass() {
    PlayGame* hud = Instance();
    if (!hud || hud->IsFlashing()) return;
    auto* notice = hud->_notice.Get();
    if (!notice) return;
    notice->SetAlpha(1);
    // A loop count of -1 repeats without end; the pass, leave and destroy paths stop it through
    // StopFlash.
    hud->_flash = engine::DOFade(*notice, 0, kFlashTime)
                      ->SetEase(engine::Ease::Flash)
                      ->SetLoops(-1, engine::LoopType::Yoyo);
}
