#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"
#include "slots/SlotItem.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}
namespace NorkCore {
class TimerDelay;
}
class SlotTrigger;
class TriggerWinConfig;

/// The slot-machine bonus panel: after a completed video its reels start one by one, stop by
/// themselves and settle; a second after the last one the panel closes and reports the strip's
/// last item (the highest multiplier) to `OnResult`, whatever the reels show.
class TriggerWin : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "TriggerWin"; }
    int GetLayerIndex() const override { return 3; }
    TriggerWin();
    ~TriggerWin() override;

    static constexpr const char* kReelTemplate = "UI/TriggerWin/SlotScrollView";
    /// Real seconds between the starts (and the stops) of two reels.
    static constexpr float kReelInterval = 0.5f;
    /// Real seconds from the last reel's result to the report.
    static constexpr float kResultDelay = 1.0f;

    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<SlotItem> slotItemLis;
    engine::Ref<engine::Transform> slotTf;
    std::vector<engine::Ref<SlotTrigger>> slotTriggers;
    engine::Ref<engine::ui::Button> StartBtn;
    TriggerWinConfig* triggerWinConfig = nullptr;
    std::string adsCodeID;

    engine::Event<> OnStandby;
    engine::Event<const SlotItem&> OnResult;

    /// Opens the panel with its reels back at rest (the strip is made on the first call).
    void ShowUI();
    void HideUI();
    /// The start button: shows a video when one is ready; its end decides the spin.
    void ShowAds();
    /// The video's end: a completed one spins the reels, once per opening of the panel, when
    /// they all stand still.
    void StartAllRotate(AdsResult result, const std::string& msg);

    /// Takes another strip and puts the reels back at rest with it.
    void Initial(const std::vector<SlotItem>& list);
    void StartRotate(int index, int resultsID);
    void StopRoate(int index);
    /// Stops the running reels one by one, half a second apart.
    void StopAllRotate();
    /// Stops the first running reel, except the last; reaching the last locks the close button.
    void ClickStop();
    void Release();
    /// The dump's `slots` section: visibility, placement and per reel its state, speed, result
    /// and the multipliers shown top to bottom.
    nlohmann::json DumpState() const;

protected:
    void OnInited() override;

private:
    engine::Routine StartRoutine();
    engine::Routine StopRoutine();
    int DrawResult(int reel) const;
    void ReelStandby(int index);
    void ReelRun(int index);
    void ReelResult(int index, const SlotItem& item);
    /// Braking and sliding need nothing of the panel.
    void ReelStep(int) {}
    void ReportResult();
    void SetButtonsUsable(bool usable);
    void OnAdLock(bool locked);
    SlotTrigger* Reel(int index) const;

    std::vector<bool> _standby, _resulted;
    std::unique_ptr<NorkCore::TimerDelay> timerDelay;
    AdOffer _offer{"TriggerWin", AdsType::OnSlotReward};
    engine::Connections _connections;
};
