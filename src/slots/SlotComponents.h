#pragma once

/// Registers the slot machine's component types (`TriggerWin`, `SlotTrigger`, `SlotCell`).
void RegisterSlotComponents();
