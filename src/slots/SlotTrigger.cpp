/*
 * Drives one reel as a state machine: StartRotate leaves standby, StopRoate or the auto-stop timer
 * brakes, and Update carries the reel through slide and results back to standby. Three cells stand
 * for the whole strip: Move rolls the content down, and when it passes the wrap line Recycle puts
 * the lowest cell on top with the next item. Awake makes the cells and Initial supplies the strip,
 * and both must come before a spin. State changes go through Enter, which also raises the matching
 * event.
 */
#include "slots/SlotTrigger.h"

#include <cmath>

#include "core/config/TriggerWinConfig.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "slots/SlotCell.h"

namespace {

constexpr const char* kCellTemplate = "UI/TriggerWin/SlotItem";

const char* Announcement(TriggerEnum state) {
    switch (state) {
        case TriggerEnum::standby:
            return "进入待机状态";
        case TriggerEnum::run:
            return "处于滚动状态";
        case TriggerEnum::cut:
            return "处于减速状态";
        case TriggerEnum::slide:
            return "进入滑行状态";
        case TriggerEnum::results:
            return "处于获取结果状态";
    }
    return "";
}

}  // namespace

void SlotTrigger::Awake() {
    engine::Transform* content = transform().Find("Content");
    if (!content) {
        engine::Log::Error("SlotTrigger: the reel has no \"Content\" child");
        return;
    }
    contentTf = engine::ui::AsRect(*content);
    verticalLayoutGroup = content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    auto cell = engine::Resources::Load(kCellTemplate);
    if (!cell) {
        engine::Log::Error("SlotTrigger: no cell template \"{}\"", kCellTemplate);
        return;
    }
    for (int i = 0; i < kCellCount; ++i) {
        engine::GameObject* made = engine::Instantiate(cell, content);
        if (!made) continue;
        made->transform().SetLocalScale({1, 1, 1});
        slotCells[i] = made->GetComponent<SlotCell>();
        cellRt[i] = engine::ui::AsRect(made->transform());
    }
}

// Puts the reel at rest on item 0 from whatever state it is in. With nine items the cells read 1,
// 0, 8 from top to bottom, so the next to come in on top is item 2, where itemIndex starts. A
// strip that is too short is stored, but the state and the cells stay as they were.
void SlotTrigger::Initial(const std::vector<SlotItem>& list) {
    slotItemLis = list;
    itemIndex = 2;
    cellIndex = 2;
    if (slotItemLis.size() < 3) {
        engine::Log::Error("数据量不能小于三个");
        return;
    }
    // A spin leaves the cells in a rotated order; the order and the content's place go back to
    // the start, so that cell 2 is the lowest again, the one recycled first.
    for (int i = kCellCount - 1; i >= 0; --i)
        if (auto* rt = cellRt[i].Get()) rt->SetAsFirstSibling();
    if (auto* content = contentTf.Get()) content->SetAnchoredPosition({0, 0});
    const int shown[kCellCount] = {1, 0, static_cast<int>(slotItemLis.size()) - 1};
    for (int i = 0; i < kCellCount; ++i)
        if (auto* c = slotCells[i].Get()) c->UpdateCell(slotItemLis[shown[i]]);
    Enter(TriggerEnum::standby);
}

void SlotTrigger::StartRotate(int result) {
    if (triggerEnum != TriggerEnum::standby) {
        engine::Log::Warning("滑轮DI:{}没有处于待机状态", index);
        return;
    }
    // A result that names no strip item could never be shown: refused, so nothing reads past
    // the strip.
    if (result < 0 || result >= static_cast<int>(slotItemLis.size())) {
        engine::Log::Error("SlotTrigger: reel {} cannot land on item {} of a {}-item strip", index, result,
                           slotItemLis.size());
        return;
    }
    timer = 0;
    slideIndex = 0;
    speedTmp = 0;
    accelerat = std::abs(RecordAccelerat());
    isAutoStop = true;
    engine::Log::Info("滑轮ID:{}指定结果为:{}", index, result);
    resultsID = result;
    Enter(TriggerEnum::run);
}

void SlotTrigger::StopRoate() {
    if (triggerEnum != TriggerEnum::run) return;
    isAutoStop = false;
    accelerat = -std::abs(RecordAccelerat());
    isGetResult = false;
    Enter(TriggerEnum::cut);
}

void SlotTrigger::TheEnd() {
    Enter(TriggerEnum::standby);
}

void SlotTrigger::Enter(TriggerEnum state) {
    // Set before the event goes out, so a handler that asks GetState gets the new state.
    triggerEnum = state;
    engine::Log::Info("滑轮ID:{}{}", index, Announcement(state));
    switch (state) {
        case TriggerEnum::standby:
            OnStandby.Invoke(index);
            break;
        case TriggerEnum::run:
            OnRun.Invoke(index);
            break;
        case TriggerEnum::cut:
            OnCut.Invoke(index);
            break;
        case TriggerEnum::slide:
            OnSlide.Invoke(index);
            break;
        case TriggerEnum::results:
            OnResult.Invoke(index, slotItemLis[resultsID]);
            break;
    }
}

void SlotTrigger::Update() {
    if (!triggerWinConfig || !contentTf) return;
    if (isAutoStop && triggerWinConfig->autoStopTime > 0 && triggerEnum == TriggerEnum::run) {
        // Counts fixed steps: at 0.02 an autoStopTime of 3 is reached after about 150 updates,
        // whatever the frame rate.
        timer += updataTime;
        if (timer >= triggerWinConfig->autoStopTime) StopRoate();
    }
    if (triggerEnum == TriggerEnum::run || triggerEnum == TriggerEnum::cut) {
        // The acceleration is added whole in each update, not scaled by the step. From speed 100
        // with -30 and a minSpeed of 50, one update gives 70 and the next 40, which is raised to
        // 50 and starts the slide.
        speedTmp = std::min(speedTmp + accelerat, triggerWinConfig->angleSpeed);
        if (accelerat <= 0 && speedTmp <= triggerWinConfig->minSpeed) {
            speedTmp = triggerWinConfig->minSpeed;
            Enter(TriggerEnum::slide);
            return;
        }
        Move();
        if (ContentY() <= WrapLine()) Recycle();
    } else if (triggerEnum == TriggerEnum::slide) {
        if (slideIndex < 2) {
            Move();
            if (ContentY() <= WrapLine()) {
                // The first wrap of the slide puts the result on the top cell; the second moves it
                // to the middle, under its successor. Result 6 of nine settles with 7 above it.
                if (slideIndex == 0) itemIndex = resultsID;
                Recycle();
                ++slideIndex;
            }
            return;
        }
        if (ContentY() > 0) {
            Move();
            if (ContentY() <= 0) {
                contentTf->SetAnchoredPosition({0, 0});
                // Both happen in one update: OnResult goes out before OnStandby, and the reel can
                // be started again right after.
                Enter(TriggerEnum::results);
                Enter(TriggerEnum::standby);
            }
            return;
        }
        // Not above the rest line after the two slides (a speed so high that one step passed
        // it): roll on, and once past the wrap line restart just above the rest line.
        Move();
        if (ContentY() <= WrapLine()) contentTf->SetAnchoredPosition({0, 0.01f});
    }
}

void SlotTrigger::Move() {
    engine::Vector2 p = contentTf->anchoredPosition();
    p.y -= speedTmp * updataTime;
    contentTf->SetAnchoredPosition(p);
}

// The lowest cell goes to the top while the content moves up by one cell and gap, so the picture
// does not jump. With height 100 and spacing 10 the wrap line is -55, and a content at -56 comes
// back at 54.
void SlotTrigger::Recycle() {
    // Read first, since CellHeight measures the cell under cellIndex, which changes below.
    const float h = CellHeight();
    if (auto* rt = cellRt[cellIndex].Get()) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, -h / 2});
        rt->SetAsFirstSibling();
    }
    if (auto* c = slotCells[cellIndex].Get()) c->UpdateCell(slotItemLis[itemIndex]);
    itemIndex = (itemIndex + 1) % static_cast<int>(slotItemLis.size());
    // The lowest cell is 2, then 1, then 0, then 2 again, as the cell above the recycled one
    // becomes the lowest.
    cellIndex = cellIndex == 0 ? kCellCount - 1 : cellIndex - 1;
    engine::Vector2 p = contentTf->anchoredPosition();
    p.y += h + Spacing();
    contentTf->SetAnchoredPosition(p);
}

float SlotTrigger::ContentY() const {
    return contentTf->anchoredPosition().y;
}

float SlotTrigger::CellHeight() const {
    auto* rt = cellRt[cellIndex].Get();
    return rt ? rt->rect().height : 0.0f;
}

float SlotTrigger::Spacing() const {
    auto* group = verticalLayoutGroup.Get();
    return group ? group->spacing : 0.0f;
}

float SlotTrigger::RecordAccelerat() const {
    return triggerWinConfig ? triggerWinConfig->accelerat : 0.0f;
}
