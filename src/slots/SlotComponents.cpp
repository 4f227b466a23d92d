/*
 * Enters the slot component classes in the engine's registry under fixed names; a static flag
 * turns repeated calls into no-ops.
 */
#include "slots/SlotComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "slots/SlotCell.h"
#include "slots/SlotTrigger.h"
#include "slots/TriggerWin.h"

void RegisterSlotComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<TriggerWin>("TriggerWin");
    reg.Register<SlotTrigger>("SlotTrigger");
    reg.Register<SlotCell>("SlotCell");
}
