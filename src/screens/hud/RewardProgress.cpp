#include "screens/hud/RewardProgress.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/play/LevelCompleteEvent.h"
#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "engine/core/Context.h"
#include "engine/events/Delegate.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"
#include "framework/ui/UIEventCenter.h"
#include "screens/hud/PlayGame.h"

namespace {
constexpr float kFadeInTime = 1, kFadeInDelay = 1, kFillTime = 0.2f, kGlowTime = 1, kPassFade = 0.5f,
                kLeaveFade = 0.2f, kSlideTime = 0.5f;
}  // namespace

RewardProgress* RewardProgress::Instance() {
    return NorkCore::PanelInstance<RewardProgress>::Get();
}

// Falls back to the origin when there is no bar or no icon, so a caller cannot tell that case from
// an icon that really stands at zero.
engine::Vector3 RewardProgress::GetCoinPos() {
    RewardProgress* bar = Instance();
    engine::Transform* icon = bar ? bar->coinImage.Get() : nullptr;
    return icon ? icon->position() : engine::Vector3::zero();
}

int RewardProgress::Percent(int count, int requirement) {
    // A level without a requirement counts as met from the start.
    if (requirement <= 0) return 100;
    // Works in double, so count times 100 cannot overflow an int. The cast drops the fraction: 199
    // of 200 is 99.5 and gives 99, so 100 appears only when the requirement is met, and 250 of 200
    // is capped at 100.
    return static_cast<int>(std::min(static_cast<double>(count) * 100.0 / requirement, 100.0));
}

std::string RewardProgress::ProgressText(int percent) {
    if (engine::Localization::Instance().CurrentLanguage() == engine::Localization::kChinese)
        return fmt::format("已收集金币:{}%", percent);
    return fmt::format("coin collected:{}%", percent);
}

void RewardProgress::OnInited() {
    NorkCore::PanelInstance<RewardProgress>::Set(this);
    RewardManager::GetInstance().coinTarget = &RewardProgress::GetCoinPos;
    if (_uiEventCenter) {
        _uiEventCenter->AddEventListener(LevelCompleteEvent::LevelComplete,
                                         NorkCore::EventListener(this, &RewardProgress::OnLevelComplete));
    }
    canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (engine::Transform* t = transform().Find(CoinSliderPath))
        CoinSlider = t->gameObject().GetComponent<engine::ui::Slider>();
    if (engine::Transform* t = transform().Find(CoinTextPath))
        CoinText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find(CoinProgressPath))
        CoinProgress = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find("Image")) coinImage = t;
    if (engine::Transform* t = transform().Find("Background/Image"))
        glow = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!_subscribed) {
        _subscribed = true;
        RewardManager::GetInstance().AddRewardEvent.Add(
            engine::Delegate<void(int)>(this, &RewardProgress::UpdateView));
        PlayManager& play = PlayManager::GetInstance();
        play.StartGameEvent.Add(engine::Delegate<void()>(this, &RewardProgress::OnGameStart));
        play.LevelPassEvent.Add(engine::Delegate<void(int)>(this, &RewardProgress::OnLevelPass));
        play.LeaveGameEvent.Add(engine::Delegate<void()>(this, &RewardProgress::OnLeaveGame));
    }
    // Hidden until a level starts.
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
}

void RewardProgress::OnDestroy() {
    if (_uiEventCenter) {
        _uiEventCenter->RemoveListener(LevelCompleteEvent::LevelComplete,
                                       NorkCore::EventListener(this, &RewardProgress::OnLevelComplete));
    }
    if (!_subscribed) return;
    _subscribed = false;
    // No handles were kept, so each delegate is built again from the same object and method as in
    // OnInited. An Add without its Remove here would leave the event calling a destroyed bar.
    RewardManager::GetInstance().AddRewardEvent.Remove(
        engine::Delegate<void(int)>(this, &RewardProgress::UpdateView));
    PlayManager& play = PlayManager::GetInstance();
    play.StartGameEvent.Remove(engine::Delegate<void()>(this, &RewardProgress::OnGameStart));
    play.LevelPassEvent.Remove(engine::Delegate<void(int)>(this, &RewardProgress::OnLevelPass));
    play.LeaveGameEvent.Remove(engine::Delegate<void()>(this, &RewardProgress::OnLeaveGame));
}

int RewardProgress::Requirement() const {
    return PlayManager::GetInstance().GetPassRewardCount();
}

void RewardProgress::Set() {
    if (auto* slider = CoinSlider.Get()) {
        // A fill still running from before would pull the slider away from the 0 set below.
        if (_fillTween) _fillTween->Kill();
        slider->SetMinValue(0);
        // Uses at least 1, so a requirement of 0 does not give the slider an empty range from 0 to
        // 0.
        slider->SetMaxValue(static_cast<float>(std::max(Requirement(), 1)));
        slider->SetValue(0);
    }
    if (auto* t = CoinText.Get()) t->SetText("0");
    if (auto* t = CoinProgress.Get()) t->SetText(ProgressText(0));
}

// The event's argument is ignored, because UpdateNow reads the whole total and so cannot drift
// from it.
void RewardProgress::UpdateView(int) {
    UpdateNow();
}

void RewardProgress::UpdateNow() {
    const int n = RewardManager::GetInstance().GetRewardCount();
    if (auto* slider = CoinSlider.Get(); slider && slider->value() < static_cast<float>(n)) {
        if (_fillTween) _fillTween->Kill();
        _fillTween = engine::DOValue(*slider, static_cast<float>(n), kFillTime)
                         ->SetEase(engine::Ease::Linear)
                         ->SetUpdate(true);
    }
    if (auto* t = CoinText.Get()) t->SetText(std::to_string(n));
    const int requirement = Requirement();
    // A level without a requirement counts as met from the first star.
    const int percent = requirement > 0
                            ? static_cast<int>(std::min(static_cast<double>(n) * 100.0 / requirement, 100.0))
                            : 100;
    if (auto* t = CoinProgress.Get()) t->SetText(ProgressText(percent));
    if (n < requirement) return;
    if (auto* g = glow.Get(); g && !IsGlowing()) {
        _glowTween = engine::DOFade(*g, 1, kGlowTime)
                         ->SetEase(engine::Ease::Flash)
                         ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Log::Info("PlayGame.ShowLevelPass: {} of {} stars", n, requirement);
    PlayGame::ShowLevelPass();
}

void RewardProgress::OnGameStart() {
    if (auto* g = glow.Get()) g->SetAlpha(0);
    // Puts the bar back at its playing height, since OnLevelComplete may have left it at
    // kCompleteY in the level before.
    if (auto* rect = rectTransform()) rect->SetAnchoredPosition({0, kPlayY});
    Set();
    if (auto* group = canvasGroup.Get()) {
        // A fade-out from the last level may still be running on the same alpha, so it is ended
        // first. The new fade waits 1 second and takes 1 more, which shows the bar fully about 2
        // seconds after the start.
        if (_fadeTween) _fadeTween->Kill();
        _fadeTween = engine::DOFade(*group, 1, kFadeInTime)
                         ->SetEase(engine::Ease::OutQuad)
                         ->SetDelay(kFadeInDelay)
                         ->SetUpdate(true);
    }
}

void RewardProgress::FadeOut(float duration) {
    if (auto* group = canvasGroup.Get()) {
        if (_fadeTween) _fadeTween->Kill();
        _fadeTween = engine::DOFade(*group, 0, duration)->SetEase(engine::Ease::InQuad)->SetUpdate(true);
    }
    // The glow loops without end, so it is ended and dropped before its alpha is cleared;
    // otherwise it would light up again, and the next level would find it still active.
    if (_glowTween) _glowTween->Kill();
    _glowTween.reset();
    if (auto* g = glow.Get()) g->SetAlpha(0);
}

void RewardProgress::OnLevelPass(int) {
    FadeOut(kPassFade);
}

void RewardProgress::OnLeaveGame() {
    FadeOut(kLeaveFade);
}

void RewardProgress::OnLevelComplete(NorkCore::CoreEvent&) {
    if (auto* rect = rectTransform())
        engine::DOAnchorPosY(*rect, kCompleteY, kSlideTime)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
    // The order matters: Set empties the bar and the texts, then UpdateNow fills them with the
    // final total. The other way round, the display would stay at 0.
    Set();
    UpdateNow();
}
