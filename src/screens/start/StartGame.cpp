#include "screens/start/StartGame.h"

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/play/SnakeSkillRecord.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundHelp.h"
#include "framework/ui/UIEventCenter.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "profile/SignInCalendar.h"
#include "screens/signin/UISignIn.h"
#include "screens/start/PlayerWarring.h"
#include "screens/start/ScreenEvents.h"
#include "screens/widgets/UIMsgHint.h"
#include "snake/Snake.h"

using NorkCore::AppExtMethod;

namespace {

/// Slides a widget's anchored x; the start screen's tweens all take one second.
engine::TweenPtr SlideX(engine::Component* widget, float x) {
    // Gives null for a missing widget or one without a RectTransform, so callers have to test the
    // returned tween before chaining onto it.
    auto* rect = widget ? dynamic_cast<engine::ui::RectTransform*>(&widget->transform()) : nullptr;
    if (!rect) return nullptr;
    // Ends a slide still running on this widget; otherwise an outward and an inward tween would
    // both write x.
    engine::DOKill(*rect);
    return engine::DOAnchorPosX(*rect, x, 1.0f);
}

}  // namespace

void StartGame::OnInited() {
    UIPanelBase::OnInited();
    engine::Transform& root = transform();
    _warringHint = AppExtMethod::GetObjectOrWarn(&root, "WarringHint", "StartGame");
    _image = AppExtMethod::GetChildOrWarn<engine::ui::Image>(&root, "Image", "StartGame");
    _play = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "Play", "StartGame");
    _setting = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "Setting", "StartGame");
    _gameName = AppExtMethod::GetChildOrWarn<engine::ui::RectTransform>(&root, "GameName", "StartGame");
    _signBtn = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "SignBtn", "StartGame");
    _signPoint = AppExtMethod::GetObjectOrWarn(&root, "SignBtn/Image", "StartGame");
    _savingNotice = AppExtMethod::GetObjectOrWarn(&root, "GameName/SavingOff", "StartGame");
    _stageArt = AppExtMethod::GetObjectOrWarn(&root, "GameName/Stage", "StartGame");
    _sound = gameObject().GetComponent<NorkCore::SoundHelp>();

    if (auto* b = _play.Get()) _connections += b->onClick.Connect({this, &StartGame::OnPlay});
    if (auto* b = _setting.Get()) _connections += b->onClick.Connect({this, &StartGame::OnSetting});
    if (auto* b = _signBtn.Get()) _connections += b->onClick.Connect({this, &StartGame::ClickSignBtn});
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.LeaveGameEvent.Connect({this, &StartGame::OnLeaveGame});
    _connections += play.LevelPassEvent.Connect({this, &StartGame::OnLevelPass});
    _connections += play.StartFailedEvent.Connect({this, &StartGame::OnLevelLoadFailed});
    _connections += play.StartGameEvent.Connect({this, &StartGame::OnGameStart});
    _connections += PlayerManager::GetInstance().SignChangedEvent.Connect({this, &StartGame::ShowSignPoint});
    IsShowSign();
    if (auto* s = _sound.Get()) s->PlaySound();
    ShowSignPoint();
    Update();
    engine::Context::Current().Service<engine::StateDump>().Add(
        "start", [ref = engine::Ref<StartGame>(this)] {
            const StartGame* start = ref.Get();
            return nlohmann::json{{"savingNotice", start && start->SavingNoticeShown()}};
        });
}

void StartGame::Update() {
    engine::GameObject* notice = _savingNotice.Get();
    const bool off = !PlayerManager::GetInstance().GetSavingOff().empty();
    if (notice && notice->activeSelf() != off) notice->SetActive(off);
    // The art and the difficulty warnings share the middle of the screen: a warning shown wins.
    if (engine::GameObject* art = _stageArt.Get()) {
        bool warned = false;
        if (const engine::GameObject* hint = _warringHint.Get(); hint && hint->activeSelf()) {
            for (const engine::Transform* child : hint->transform().children())
                warned = warned || child->gameObject().activeSelf();
        }
        if (art->activeSelf() == warned) art->SetActive(!warned);
    }
}

bool StartGame::SavingNoticeShown() const {
    const engine::GameObject* notice = _savingNotice.Get();
    return notice && notice->activeInHierarchy();
}

void StartGame::OnLevelLoadFailed(int) {
    // Only a start of this screen's own is given back (not a `--level` launch).
    if (_pendingVigor > 0) OnStartFailed();
}

void StartGame::OnGameStart() {
    // The start succeeded, so the payment is final and a later failure event finds nothing to give
    // back.
    _pendingVigor = 0;
    // A level started without Play (`--level`) finds the screen still in place.
    if (_slidOut) return;
    if (auto* s = _sound.Get()) s->PlayPause();
    OnPlayAni();
    if (auto* image = _image.Get()) image->gameObject().SetActive(false);
}

void StartGame::OnLevelPass(int) {
    IsShowSign();
}

void StartGame::IsShowSign() {
    if (auto* b = _signBtn.Get()) b->gameObject().SetActive(PlayerManager::GetInstance().GetGameLevel() > 3);
}

void StartGame::ShowSignPoint() {
    engine::GameObject* dot = _signPoint.Get();
    if (dot) dot->SetActive(false);
    PlayerManager& player = PlayerManager::GetInstance();
    if (!SignInCalendar(player).IsNewDay()) return;
    if (player.GetSignDayCount() > 6) player.SetSignDayCount(0);
    if (dot) dot->SetActive(true);
}

void StartGame::ClickSignBtn() {
    if (UISignIn* calendar = UISignIn::Instance()) calendar->Show();
}

void StartGame::OnSetting() {
    if (!_uiEventCenter) return;
    SettingPanelEvent event;
    _uiEventCenter->DispatchEvent(event);
}

void StartGame::OnPlay() {
    // A start under way pays once (the fade mask already blocks a second tap on the button).
    if (_slidOut) return;
    const int cost = ConfigManager::GetInstance().GetAccordTimeConfig().playGameVigorNum;
    PlayerManager& player = PlayerManager::GetInstance();
    // Paying comes before any change to the screen, so a refusal leaves the widgets in place and
    // only shows a toast.
    if (!player.UseVigor(cost)) {
        if (UIMsgHint* hint = UIMsgHint::Instance()) hint->ShowHind("体力不足", "#FFFFFF");
        return;
    }
    if (auto* s = _sound.Get()) s->PlayPause();
    // Also sets _slidOut, which makes a further press return at the top and keeps OnGameStart from
    // sliding a second time.
    OnPlayAni();
    if (auto* image = _image.Get()) image->gameObject().SetActive(false);
    // Has to be recorded before the steps that can fail: OnStartFailed hands back exactly this
    // amount, and OnLevelLoadFailed reacts only while it is above 0.
    _pendingVigor = cost;
    if (!SetSnakeConfig()) {
        OnStartFailed();
        return;
    }
    // A level that fails to load comes back through `StartFailedEvent`.
    PlayManager::GetInstance().StartGame(player.GetCurrentLevel());
}

void StartGame::OnStartFailed() {
    PlayManager::GetInstance().StartNextLevel(_pendingVigor);
    _pendingVigor = 0;
    if (auto* s = _sound.Get()) s->PlaySound();
    PlayBackwards();
    if (UIMsgHint* hint = UIMsgHint::Instance())
        hint->ShowHind(engine::Localization::Instance().Get("Start/StartFailed"), "#FFFFFF");
}

bool StartGame::SetSnakeConfig() {
    Snake* snake = StageManager::GetInstance().GetSnake();
    if (!snake) {
        engine::Log::Error("StartGame: no snake to set the skills on");
        return false;
    }
    return SnakeSkillRecord::Apply(*snake);
}

void StartGame::OnPlayAni() {
    _slidOut = true;
    if (auto* w = _warringHint.Get()) w->SetActive(false);
    auto out = [](engine::Component* widget, float x) {
        // Runs on unscaled time, so a slowed or stopped game clock doesn't hold up the slide.
        if (auto t = SlideX(widget, x)) t->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
    };
    out(_gameName.Get(), 1000.0f);
    out(_play.Get(), -1000.0f);
    out(_setting.Get(), -460.0f);
    out(_signBtn.Get(), -460.0f);
}

void StartGame::OnLeaveGame() {
    if (auto* s = _sound.Get()) s->PlaySound();
    PlayBackwards();
}

void StartGame::PlayBackwards() {
    // Cleared when the slide begins, not when it ends, so Play can be pressed while the widgets
    // are still coming in; SlideX then replaces their tweens.
    _slidOut = false;
    if (auto* image = _image.Get()) image->gameObject().SetActive(true);
    auto in = [](engine::Component* widget, float x) {
        auto t = SlideX(widget, x);
        if (t) t->SetEase(engine::Ease::InQuad);
        return t;
    };
    in(_gameName.Get(), 0.0f);
    in(_play.Get(), 0.0f);
    in(_setting.Get(), 16.0f);
    // May run a second later, so it captures the reference instead of a raw pointer and tests it
    // again at that time.
    auto showWarning = [warning = _warringHint] {
        if (auto* w = warning.Get()) w->SetActive(true);
        if (auto* check = PlayerWarring::Instance())
            check->ShowWarring(PlayerManager::GetInstance().GetCurrentLevel());
    };
    // The four slides take equally long, so the end of this one stands for the end of all and the
    // warning appears over a settled screen.
    if (auto t = in(_signBtn.Get(), 16.0f)) {
        t->OnComplete(showWarning);
    } else {
        // A hidden sign-in button still ends the slide (its tween runs on an inactive object).
        showWarning();
    }
}
