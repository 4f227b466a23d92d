#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// The top bar's diamond counter: the balance as a plain number.
class DiamondItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "DiamondItem"; }

    /// Path of the count text (designer-set).
    std::string CountText = "Text";

    void UpdateCount(int n);

    void Awake() override;

private:
    engine::Ref<engine::ui::Text> _countText;
    engine::Connections _connections;
};
