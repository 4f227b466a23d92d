#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}
class SlotItem;

/// One cell of a reel: shows the multiplier of the strip item it holds.
class SlotCell : public engine::Component {
public:
    std::string_view TypeName() const override { return "SlotCell"; }

    /// The first text among the cell's children, found at creation.
    engine::Ref<engine::ui::Text> numText;

    /// Shows "X" + the item's multiplier (when the cell has a text).
    void UpdateCell(const SlotItem& item);

    void Awake() override;
};
