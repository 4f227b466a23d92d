#include "screens/start/VigorItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "profile/RewardClock.h"

using NorkCore::AppExtMethod;

void VigorItem::Awake() {
    _count = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "Text", "VigorItem");
    _timeText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "TimeText", "VigorItem");
    _fill = AppExtMethod::GetChildOrWarn<engine::ui::Image>(&transform(), "Image (1)/Image (2)", "VigorItem");
    _connections += PlayerManager::GetInstance().VigorChangedEvent.Connect({this, &VigorItem::Show});
    _connections +=
        engine::Localization::Instance().LanguageChanged.Connect({this, &VigorItem::OnLanguageChanged});
    engine::Context::Current().Service<engine::StateDump>().Add(
        "vigor", [ref = engine::Ref<VigorItem>(this)] {
            const VigorItem* item = ref.Get();
            return item ? item->DumpState() : nlohmann::json::object();
        });
    CaOutLineVigor();
}

nlohmann::json VigorItem::DumpState() const {
    const auto* count = _count.Get();
    const auto* time = _timeText.Get();
    const auto* fill = _fill.Get();
    return {{"shown", count ? count->text() : ""},
            {"running", !isPause},
            {"waiting", _clockWait > 0},
            {"countdown", time ? time->text() : ""},
            {"fill", fill ? fill->fillAmount() : 0.0f}};
}

void VigorItem::OnApplicationPause(bool paused) {
    if (!paused) CaOutLineVigor();
}

VigorRefill::Timing VigorItem::Timing() const {
    const AccordTimeConfig& c = ConfigManager::GetInstance().GetAccordTimeConfig();
    return {c.vigorTime, c.vigorNum, c.autoVigorNumMax};
}

void VigorItem::CaOutLineVigor() {
    const VigorRefill::Timing timing = Timing();
    const VigorRefill::State state = VigorRefill::Recount(PlayerManager::GetInstance(), timing);
    ShowCount(state.energy);
    if (!state.running) {
        StopPeriod();
        return;
    }
    if (state.waitSeconds > 0) {
        WaitForClock(state.fill, state.waitSeconds);
        return;
    }
    RunPeriod(state.fill, state.secondsLeft, (1.0 - state.fill) * timing.vigorTime);
}

void VigorItem::Show(int energy) {
    ShowCount(energy);
    const VigorRefill::Timing timing = Timing();
    if (!isPause && energy >= timing.autoVigorNumMax) {
        StopPeriod();
        VigorRefill::RestartAtNow(PlayerManager::GetInstance());
    } else if (isPause && energy < timing.autoVigorNumMax) {
        if (const long long wait = VigorRefill::RestartAtNow(PlayerManager::GetInstance()); wait > 0)
            WaitForClock(0, wait);
        else
            StartFullPeriod();
    }
}

void VigorItem::OnPeriodEnd() {
    const VigorRefill::Timing timing = Timing();
    PlayerManager& player = PlayerManager::GetInstance();
    const int before = player.GetVigorCount();
    const std::optional<int> energy = VigorRefill::CreditPeriod(player, timing);
    // The clock was set back while the period ran: the recount shows how long it waits.
    if (!energy) return CaOutLineVigor();
    if (auto* f = _fill.Get()) f->SetFillAmount(0);
    if (before + timing.vigorNum < timing.autoVigorNumMax)
        StartFullPeriod();
    else
        StopPeriod();
    if (before <= timing.autoVigorNumMax) ShowCount(*energy);
}

void VigorItem::StartFullPeriod() {
    // At least one second, since with a period of 0 each end would start the next one at once.
    const int period = std::max(1, Timing().vigorTime);
    RunPeriod(0, period, period);
}

void VigorItem::WaitForClock(double fill, long long seconds) {
    if (_tween) _tween->Kill();
    _tween.reset();
    isPause = false;
    _clockWait = static_cast<double>(seconds);
    ShowClockBehind();
    if (auto* f = _fill.Get()) f->SetFillAmount(static_cast<float>(fill));
}

void VigorItem::ShowClockBehind() {
    if (auto* t = _timeText.Get()) t->SetText(engine::Localization::Instance().Get(RewardClock::kBehindTerm));
}

void VigorItem::OnLanguageChanged(const std::string&) {
    if (_clockWait > 0) ShowClockBehind();
}

void VigorItem::RunPeriod(double fill, int secondsLeft, double tweenSeconds) {
    if (_tween) _tween->Kill();
    _tween.reset();
    _clockWait = 0;
    allSecond = secondsLeft;
    allSecondTmp = secondsLeft;
    ShowTime(secondsLeft);
    isPause = false;
    engine::ui::Image* image = _fill.Get();
    if (!image) return;
    image->SetFillAmount(static_cast<float>(fill));
    engine::Ref<VigorItem> self(this);
    _tween = engine::DOFillAmount(*image, 1, static_cast<float>(tweenSeconds))
                 ->SetEase(engine::Ease::Linear)
                 ->SetUpdate(true)
                 ->OnComplete([self] {
                     if (auto* item = self.Get()) item->OnPeriodEnd();
                 });
}

void VigorItem::StopPeriod() {
    isPause = true;
    _clockWait = 0;
    if (_tween) _tween->Kill();
    _tween.reset();
    if (auto* t = _timeText.Get()) t->SetText("");
    if (auto* f = _fill.Get()) f->SetFillAmount(1);
}

void VigorItem::Update() {
    if (isPause) return;
    if (_clockWait > 0) {
        // Real time brings the clock to the time already counted; the recount then runs the period.
        _clockWait -= engine::Time::unscaledDeltaTime();
        if (_clockWait <= 0) CaOutLineVigor();
        return;
    }
    allSecondTmp = std::max(0.0, allSecondTmp - engine::Time::unscaledDeltaTime());
    const int whole = static_cast<int>(allSecondTmp);
    if (whole != minute * 60 + second) ShowTime(whole);
}

void VigorItem::ShowCount(int energy) {
    if (auto* text = _count.Get()) text->SetText(std::to_string(energy));
}

void VigorItem::ShowTime(int seconds) {
    minute = seconds / 60;
    second = seconds % 60;
    if (auto* t = _timeText.Get()) t->SetText(VigorRefill::CountdownText(seconds));
}
