#pragma once
#include <array>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "slots/SlotItem.h"
#include "slots/TriggerMgr.h"

namespace engine::ui {
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine::ui
class SlotCell;
class TriggerWinConfig;

/// One reel of the slot machine: three cells in a masked column that scrolls down, speeds up to
/// the record's top speed, brakes (by itself after `autoStopTime`, or when told), then slides
/// two more cells so that its result item settles in the middle. A cell that scrolls off the
/// bottom is moved to the top and shows the next strip item.
///
/// The reel counts its own time as 0.02 per rendered frame, not the frame's duration, so speeds
/// and the auto-stop time are in those steps.
class SlotTrigger : public engine::Component {
public:
    std::string_view TypeName() const override { return "SlotTrigger"; }
    static constexpr int kCellCount = 3;

    int index = 0;
    float accelerat = 0;
    TriggerWinConfig* triggerWinConfig = nullptr;
    bool isAutoStop = true;
    float updataTime = 0.02f;
    int itemIndex = 0;
    int cellIndex = 0;
    std::array<engine::Ref<SlotCell>, kCellCount> slotCells;
    std::vector<SlotItem> slotItemLis;
    std::array<engine::Ref<engine::ui::RectTransform>, kCellCount> cellRt;
    engine::Ref<engine::ui::RectTransform> contentTf;
    float speedTmp = 0;
    float timer = 0;
    TriggerEnum triggerEnum = TriggerEnum::standby;
    int slideIndex = 0;
    bool isGetResult = false;
    engine::Ref<engine::ui::VerticalLayoutGroup> verticalLayoutGroup;
    int resultsID = 0;

    engine::Event<int> OnStandby, OnRun, OnCut, OnSlide;
    engine::Event<int, const SlotItem&> OnResult;

    /// Takes the strip (at least three items) and puts the cells back to items 1, 0 and the last.
    void Initial(const std::vector<SlotItem>& list);
    /// Starts spinning towards strip item `resultsID`; only from `standby`.
    void StartRotate(int resultsID);
    /// Starts braking; only while spinning up.
    void StopRoate();
    void TheEnd();
    TriggerEnum GetState() const { return triggerEnum; }

    void Awake() override;
    void Update() override;

private:
    void Enter(TriggerEnum state);
    void Move();
    void Recycle();
    float ContentY() const;
    float CellHeight() const;
    float Spacing() const;
    float WrapLine() const { return -(CellHeight() + Spacing()) / 2; }
    float RecordAccelerat() const;
};
