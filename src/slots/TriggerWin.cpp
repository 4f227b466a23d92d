#include "slots/TriggerWin.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/TriggerWinConfig.h"
#include "core/play/PlayManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerDelay.h"
#include "slots/SlotCell.h"
#include "slots/SlotTrigger.h"

namespace {

engine::ui::Button* ButtonAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button) engine::Log::Warning("TriggerWin: no button at \"{}\"", path);
    return button;
}

}  // namespace

TriggerWin::TriggerWin() = default;
// Defined here, where TimerDelay is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TriggerWin::~TriggerWin() = default;

void TriggerWin::OnInited() {
    UIPanelBase::OnInited();
    triggerWinConfig = &ConfigManager::GetInstance().GetTriggerWinConfig();
    closeBtn = ButtonAt(transform(), "BG");
    if (auto* b = closeBtn.Get()) _connections += b->onClick.Connect({this, &TriggerWin::HideUI});
    StartBtn = ButtonAt(transform(), "StartBtn");
    if (auto* b = StartBtn.Get()) _connections += b->onClick.Connect({this, &TriggerWin::ShowAds});
    slotTf = transform().Find("SlotBg/Slot");
    auto reel = engine::Resources::Load(kReelTemplate);
    if (!slotTf || !reel) {
        engine::Log::Error("TriggerWin: no reel container \"SlotBg/Slot\" or reel template \"{}\"",
                           kReelTemplate);
    } else {
        for (int i = 0; i < triggerWinConfig->slotNum; ++i) {
            engine::GameObject* made = engine::Instantiate(reel, slotTf.Get());
            auto* trigger = made ? made->GetComponent<SlotTrigger>() : nullptr;
            if (!trigger) {
                engine::Log::Error("TriggerWin: \"{}\" has no SlotTrigger", kReelTemplate);
                break;
            }
            made->transform().SetLocalScale({1, 1, 1});
            trigger->index = i;
            trigger->triggerWinConfig = triggerWinConfig;
            _connections += trigger->OnStandby.Connect({this, &TriggerWin::ReelStandby});
            _connections += trigger->OnRun.Connect({this, &TriggerWin::ReelRun});
            _connections += trigger->OnCut.Connect({this, &TriggerWin::ReelStep});
            _connections += trigger->OnSlide.Connect({this, &TriggerWin::ReelStep});
            _connections += trigger->OnResult.Connect({this, &TriggerWin::ReelResult});
            slotTriggers.emplace_back(trigger);
        }
    }
    _standby.assign(slotTriggers.size(), true);
    _resulted.assign(slotTriggers.size(), false);
    adsCodeID = NORKAdsManager::Instance().PlacementId("931457123", "7163");
    _connections += _offer.LockChanged.Connect({this, &TriggerWin::OnAdLock});
    engine::Context::Current().Service<engine::StateDump>().Add(
        "slots",
        [self = engine::Ref<TriggerWin>(this)] { return self ? self->DumpState() : nlohmann::json(); });
    SetVisibleFlag(false);
}

nlohmann::json TriggerWin::DumpState() const {
    nlohmann::json reels = nlohmann::json::array();
    for (const auto& ref : slotTriggers) {
        const SlotTrigger* reel = ref.Get();
        if (!reel) continue;
        // The cells top to bottom, as the player sees them.
        nlohmann::json shown = nlohmann::json::array();
        if (const auto* content = reel->contentTf.Get()) {
            for (const engine::Transform* cell : content->children()) {
                const auto* text = cell->gameObject().GetComponentInChildren<engine::ui::Text>(true);
                shown.push_back(text ? text->text() : "");
            }
        }
        reels.push_back({{"state", static_cast<int>(reel->GetState())},
                         {"speed", reel->speedTmp},
                         {"resultsID", reel->resultsID},
                         {"shown", std::move(shown)}});
    }
    return {{"visible", Visible()}, {"adsCodeID", adsCodeID}, {"reels", std::move(reels)}};
}

void TriggerWin::ShowUI() {
    if (slotItemLis.empty()) {
        for (int id = 0; id < TriggerWinConfig::kStripItems; ++id)
            slotItemLis.emplace_back(id, "", id + 1, "");
    }
    _offer.Open();
    SetButtonsUsable(true);
    std::fill(_standby.begin(), _standby.end(), false);
    for (const auto& reel : slotTriggers)
        if (auto* r = reel.Get()) r->Initial(slotItemLis);
    SetVisibleFlag(true);
}

void TriggerWin::HideUI() {
    _offer.Settle();
    SetVisibleFlag(false);
}

void TriggerWin::ShowAds() {
    _offer.Show(this, &TriggerWin::StartAllRotate, adsCodeID, PlayManager::GetInstance().GetCurrentLevelId());
}

void TriggerWin::OnAdLock(bool locked) {
    SetButtonsUsable(!locked);
}

void TriggerWin::StartAllRotate(AdsResult result, const std::string& msg) {
    if (_offer.Answer(result, msg) != AdOffer::Outcome::Pay) return;
    for (const auto& reel : slotTriggers) {
        if (auto* r = reel.Get(); r && r->GetState() != TriggerEnum::standby) {
            engine::Log::Warning("老虎机当前不处于待机状态");
            return;
        }
    }
    // The panel's routines stop while it is hidden: a video that ends after the panel was put
    // away cannot spin anything, so it is dropped rather than left half started.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("TriggerWin: the video ended after the panel was closed; no spin");
        return;
    }
    SetButtonsUsable(false);
    std::fill(_resulted.begin(), _resulted.end(), false);
    StartCoroutine(StartRoutine());
}

// The record's entry for the reel decides; a negative or missing entry asks for a random item. On
// a nine-item strip, 4 lands on item 4, while 12 is logged and then drawn at random like -1. The
// draw takes a number from 60 to 89 and divides it by ten, so the three items are equally likely.
int TriggerWin::DrawResult(int reel) const {
    const auto& ids = triggerWinConfig->resultsIDs;
    int result = reel < static_cast<int>(ids.size()) ? ids[reel] : -1;
    if (result >= static_cast<int>(slotItemLis.size())) {
        engine::Log::Error(
            "Config/TriggerWinConfig.json: resultsIDs[{}] = {} names no item of the {}-item strip", reel,
            result, slotItemLis.size());
        result = -1;
    }
    // A random result lands on one of the last items: 6, 7 or 8 of nine.
    if (result < 0) result = engine::Random::Range(60, 10 * static_cast<int>(slotItemLis.size())) / 10;
    return result;
}

// The level is passed and game time stands still while the panel is open, so the reels are
// spaced in real time.
engine::Routine TriggerWin::StartRoutine() {
    for (int i = 0; i < static_cast<int>(slotTriggers.size()); ++i) {
        // Reel 0 starts at once, reel 1 after 0.5 seconds, reel 2 after 1; a result is drawn only
        // when its reel starts.
        StartRotate(i, DrawResult(i));
        co_await engine::WaitForSecondsRealtime(kReelInterval);
    }
}

engine::Routine TriggerWin::StopRoutine() {
    for (int i = 0; i < static_cast<int>(slotTriggers.size()); ++i) {
        SlotTrigger* reel = Reel(i);
        // The state is read when the reel's turn comes, so one that has meanwhile braked by itself
        // is passed over without a wait.
        if (!reel || reel->GetState() != TriggerEnum::run) continue;
        reel->StopRoate();
        co_await engine::WaitForSecondsRealtime(kReelInterval);
    }
}

// The strip also serves later openings, since ShowUI makes its own only when none is held.
void TriggerWin::Initial(const std::vector<SlotItem>& list) {
    slotItemLis = list;
    if (auto* b = closeBtn.Get()) b->SetInteractable(true);
    std::fill(_standby.begin(), _standby.end(), false);
    for (const auto& reel : slotTriggers)
        if (auto* r = reel.Get()) r->Initial(slotItemLis);
}

void TriggerWin::StartRotate(int index, int resultsID) {
    if (SlotTrigger* reel = Reel(index)) reel->StartRotate(resultsID);
}

void TriggerWin::StopRoate(int index) {
    if (SlotTrigger* reel = Reel(index)) reel->StopRoate();
}

void TriggerWin::StopAllRotate() {
    StartCoroutine(StopRoutine());
}

// Acts on one reel per call, lowest index first. With three running reels the first two calls
// brake reels 0 and 1; the third lets reel 2 run on and locks the close button.
void TriggerWin::ClickStop() {
    const int last = static_cast<int>(slotTriggers.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (i == last) {
            if (auto* b = closeBtn.Get()) b->SetInteractable(false);
            return;
        }
        if (SlotTrigger* reel = Reel(i); reel && reel->GetState() == TriggerEnum::run) {
            reel->StopRoate();
            return;
        }
    }
}

void TriggerWin::Release() {
    gameObject().scene().Destroy(&gameObject());
}

void TriggerWin::ReelRun(int index) {
    _standby[index] = false;
    _resulted[index] = false;
}

void TriggerWin::ReelStandby(int index) {
    // A repeated standby of a reel already noted does not raise OnStandby again.
    if (_standby[index]) return;
    _standby[index] = true;
    if (std::all_of(_standby.begin(), _standby.end(), [](bool b) { return b; })) OnStandby.Invoke();
}

void TriggerWin::ReelResult(int index, const SlotItem&) {
    _resulted[index] = true;
    if (!std::all_of(_resulted.begin(), _resulted.end(), [](bool b) { return b; })) return;
    if (!timerDelay) {
        timerDelay = std::make_unique<NorkCore::TimerDelay>(
            kResultDelay, [this] { ReportResult(); }, true);
    } else {
        // Later spins rearm the timer made for the first one, with the same delay and action.
        timerDelay->Reset(kResultDelay, [this] { ReportResult(); });
    }
    timerDelay->StartDelay();
}

void TriggerWin::ReportResult() {
    // Hidden before the event goes out, so a handler that opens the panel again with ShowUI is not
    // undone.
    HideUI();
    if (!slotItemLis.empty()) OnResult.Invoke(slotItemLis.back());
}

void TriggerWin::SetButtonsUsable(bool usable) {
    if (auto* b = StartBtn.Get()) b->SetInteractable(usable);
    if (auto* b = closeBtn.Get()) b->SetInteractable(usable);
}

SlotTrigger* TriggerWin::Reel(int index) const {
    // Callers pass indexes unchecked; one out of range gives null, which they treat like a missing
    // reel and do nothing.
    if (index < 0 || index >= static_cast<int>(slotTriggers.size())) return nullptr;
    return slotTriggers[index].Get();
}
