/*
 * Turns the snake's death into either a revive or the end of the level. The death event arms a
 * delay, and the delay opens the offer or ends the level at once. A press on the button swaps the
 * per-frame countdown for a per-frame watch on the video, whose result, or lack of one, decides
 * what follows. The flags _counting and _awaitingAd mirror the two Timer registrations, so a
 * handler is added and removed only when its flag changes.
 */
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
#include "services/analytics/GameInfoStatManager.h"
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
    if (engine::Transform* t = transform().Find(CountDown))
        _countDown = t->gameObject().GetComponent<engine::ui::Text>();
    StageManager& stage = StageManager::GetInstance();
    _connections += stage.SnakeInitedEvent.Connect({this, &RevivePanel::OnSnakeInited});
    // The snake may exist before this panel does, so one already present is taken over directly
    // instead of waiting for the event.
    if (Snake* snake = stage.GetSnake()) OnSnakeInited(snake);
    _placementId = NORKAdsManager::Instance().PlacementId("931457808", "7159");
}

// Both handlers carry a pointer to this panel, so they must leave the Timer before the panel goes.
void RevivePanel::OnDestroy() {
    StopCountDown();
    StopWatchingAd();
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
    // Counts 0 and 1 pass the limit of 2, so a third death goes straight to the level's end, as
    // does any death with no video ready.
    if (PlayManager::GetInstance().GetViveCount() < kMaxRevives &&
        NORKAdsManager::Instance().GetAdIsReady(_placementId)) {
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
    // The offer must not run out underneath the video.
    StopCountDown();
    if (!_awaitingAd) {
        _awaitingAd = true;
        NorkCore::Timer::AddUpdateEvent(NorkCore::Timer::Handler(this, &RevivePanel::WatchAd));
    }
    _adGoneFor = 0;
    // Reported before the request, so that an ad failing at once logs its start first.
    GameInfoStatManager::Instance().OnInAds(AdsType::Revive, PlayManager::GetInstance().GetCurrentLevelId());
    NORKAdsManager::Instance().ShowAd(
        [self = engine::Ref<RevivePanel>(this)](AdsResult result, const std::string& message) {
            if (auto* panel = self.Get()) panel->ShowAdsBack(result, message);
        },
        _placementId);
}

void RevivePanel::WatchAd(float dt) {
    if (NORKAdsManager::Instance().IsShowingAd()) {
        // Only an unbroken stretch without a video counts towards the grace time, and the wait
        // before the video opens is part of it. With frames of 0.5 s the third one reaches 1.5 and
        // restarts the offer.
        _adGoneFor = 0;
        return;
    }
    if ((_adGoneFor += dt) < kNoResultGrace) return;
    StopWatchingAd();
    engine::Log::Info("RevivePanel: the video ended without a result; the offer counts down again");
    countDownTime = 3;
    currentTime = 0;
    if (auto* t = _countDown.Get()) t->SetText("3");
    StartCounting();
}

void RevivePanel::StopWatchingAd() {
    if (!_awaitingAd) return;
    _awaitingAd = false;
    NorkCore::Timer::RemoveUpdateEvent(NorkCore::Timer::Handler(this, &RevivePanel::WatchAd));
}

void RevivePanel::ShowAdsBack(AdsResult result, const std::string&) {
    // A result that arrives after the offer ran out belongs to a level that has ended.
    if (!Visible()) {
        engine::Log::Warning("RevivePanel: a video result came after the offer closed; ignored");
        return;
    }
    StopWatchingAd();
    PlayManager& play = PlayManager::GetInstance();
    // Read first: the level-end path may leave the level.
    const int levelId = play.GetCurrentLevelId();
    if (result == AdsResult::Complete) {
        // This raises the count that DelayShow compares with kMaxRevives at the next death.
        play.AddViveCount();
        play.ReviveGame();
        SetVisibleFlag(false);
        GameInfoStatManager::Instance().OnLeaveAds(AdsType::Revive, levelId, true);
    } else if (result == AdsResult::Failed) {
        ShowLevelComplete();
        GameInfoStatManager::Instance().OnLeaveAds(AdsType::Revive, levelId, false);
    }
}

void RevivePanel::ShowLevelComplete() {
    PlayerManager::GetInstance().SetNewAttackGate(true);
    if (RewardManager::GetInstance().GetRewardCount() <= 0) {
        PlayManager::GetInstance().LeaveGame();
    } else if (_uiEventCenter) {
        LevelCompleteEvent event;
        _uiEventCenter->DispatchEvent(event);
    }
    SetVisibleFlag(false);
    // Both stops return early when nothing is registered, so callers that have already stopped a
    // timer can still end here.
    StopCountDown();
    StopWatchingAd();
}
