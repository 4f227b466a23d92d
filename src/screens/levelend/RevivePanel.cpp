#include "screens/levelend/RevivePanel.h"

#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerDelay.h"
#include "framework/ui/UIEventCenter.h"
#include "profile/PlayerManager.h"
#include "screens/start/ScreenEvents.h"
#include "snake/Snake.h"

RevivePanel::RevivePanel() = default;
// Defined here because the header only forward-declares TimerDelay, and destroying the unique_ptr
// needs the complete type.
RevivePanel::~RevivePanel() = default;

void RevivePanel::OnInited() {
    UIPanelBase::OnInited();
    SetVisibleFlag(false);
    countDownTime = 3;
    if (engine::Transform* t = transform().Find(ReviveButton))
        _reviveButton = t->gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = _reviveButton.Get()) {
        _connections += b->onClick.Connect({this, &RevivePanel::OnReviveAds});
    } else {
        engine::Log::Warning("RevivePanel: no button at \"{}\"", ReviveButton);
    }
    if (engine::Transform* t = transform().Find(NoThanksButton))
        _noThanksButton = t->gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = _noThanksButton.Get()) {
        _connections += b->onClick.Connect({this, &RevivePanel::OnNoThanks});
    } else {
        engine::Log::Warning("RevivePanel: no button at \"{}\"", NoThanksButton);
    }
    if (engine::Transform* t = transform().Find(CountDown))
        _countDown = t->gameObject().GetComponent<engine::ui::Text>();
    StageManager& stage = StageManager::GetInstance();
    _connections += stage.SnakeInitedEvent.Connect({this, &RevivePanel::OnSnakeInited});
    if (Snake* snake = stage.GetSnake()) OnSnakeInited(snake);
    _placementId = NORKAdsManager::Instance().PlacementId("931457808", "7159");
    _connections += _offer.LockChanged.Connect({this, &RevivePanel::OnAdLock});
    _connections += _offer.Unanswered.Connect({this, &RevivePanel::OnAdUnanswered});
}

void RevivePanel::OnDestroy() {
    StopCountDown();
}

void RevivePanel::OnSnakeInited(Snake* snake) {
    // Without the check for the same snake, a repeated report would connect DiedEvent twice and
    // arm the delay twice per death.
    if (!snake || _snake.Get() == snake) return;
    _snake = snake;
    _connections += snake->DiedEvent.Connect({this, &RevivePanel::OnSnakeDied});
}

void RevivePanel::OnSnakeDied() {
    _delay = std::make_unique<NorkCore::TimerDelay>(kShowDelay, [this] { DelayShow(); });
    _delay->StartDelay();
}

void RevivePanel::DelayShow() {
    if (PlayManager::GetInstance().GetViveCount() < kMaxRevives &&
        NORKAdsManager::Instance().GetAdIsReady(_placementId)) {
        _offer.Open();
        countDownTime = 3;
        currentTime = 0;
        if (auto* t = _countDown.Get()) t->SetText("3");
        SetVisibleFlag(true);
        StartCounting();
        return;
    }
    ShowLevelComplete();
}

void RevivePanel::StartCountDown(float dt) {
    // The test comes before dt is added and the remainder is kept. With frames of 0.4 s the time
    // reaches 1.2, the fourth call steps the number down, and 0.2 + 0.4 = 0.6 carries on.
    if (currentTime >= 1.0f) {
        const int was = countDownTime--;
        // The step from 1 ends the offer, so the label shows 3, 2, 1 and never 0.
        if (was == 1) {
            StopCountDown();
            ShowLevelComplete();
            return;
        }
        if (auto* t = _countDown.Get()) t->SetText(std::to_string(countDownTime));
        currentTime -= 1.0f;
    }
    currentTime += dt;
}

void RevivePanel::StartCounting() {
    if (_counting) return;
    _counting = true;
    NorkCore::Timer::AddUpdateEvent(NorkCore::Timer::Handler(this, &RevivePanel::StartCountDown));
}

void RevivePanel::StopCountDown() {
    if (!_counting) return;
    _counting = false;
    NorkCore::Timer::RemoveUpdateEvent(NorkCore::Timer::Handler(this, &RevivePanel::StartCountDown));
}

void RevivePanel::OnReviveAds() {
    if (!_offer.Show(this, &RevivePanel::ShowAdsBack, _placementId,
                     PlayManager::GetInstance().GetCurrentLevelId()))
        return;
    StopCountDown();
}

void RevivePanel::OnAdUnanswered() {
    if (!_offer.Unsettled()) return;
    countDownTime = 3;
    currentTime = 0;
    if (auto* t = _countDown.Get()) t->SetText("3");
    StartCounting();
}

void RevivePanel::OnNoThanks() {
    // While a video is asked for, the offer is the video's to settle (the button is locked then).
    if (_offer.Locked() || !_offer.Unsettled()) return;
    ShowLevelComplete();
}

void RevivePanel::OnAdLock(bool locked) {
    if (auto* b = _reviveButton.Get()) b->SetInteractable(!locked);
    if (auto* b = _noThanksButton.Get()) b->SetInteractable(!locked);
}

void RevivePanel::ShowAdsBack(AdsResult result, const std::string& message) {
    // An answer after the offer ran out belongs to a level that has ended: it is only reported.
    switch (_offer.Answer(result, message)) {
        case AdOffer::Outcome::Pay: {
            PlayManager& play = PlayManager::GetInstance();
            play.AddViveCount();
            play.ReviveGame();
            SetVisibleFlag(false);
            break;
        }
        case AdOffer::Outcome::Failed:
            ShowLevelComplete();
            break;
        case AdOffer::Outcome::Ignored:
            break;
    }
}

void RevivePanel::ShowLevelComplete() {
    _offer.Settle();
    PlayerManager::GetInstance().SetNewAttackGate(true);
    if (RewardManager::GetInstance().GetRewardCount() <= 0) {
        PlayManager::GetInstance().LeaveGame();
    } else if (_uiEventCenter) {
        LevelCompleteEvent event;
        _uiEventCenter->DispatchEvent(event);
    }
    SetVisibleFlag(false);
    StopCountDown();
}
