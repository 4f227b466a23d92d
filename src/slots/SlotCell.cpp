/*
 * Finds the cell's text on creation and rewrites it per strip item: a num of 7 reads "X7".
 */
#include "slots/SlotCell.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "slots/SlotItem.h"

void SlotCell::Awake() {
    numText = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void SlotCell::UpdateCell(const SlotItem& item) {
    if (auto* text = numText.Get()) text->SetText("X" + std::to_string(item.num));
}
