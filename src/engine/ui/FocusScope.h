#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {

/// Marks a panel (or a part of one that opens on its own, such as a pop-up inside a panel) for
/// keyboard and controller focus. Focus goes to the scope's main element when the scope opens,
/// Escape or the controller's B presses its back element, and focus returns to where it was when
/// a scope on top closes. Panels get one without fields; a template may name the elements.
class FocusScope : public Component {
public:
    std::string_view TypeName() const override { return "FocusScope"; }

    /// Child path of the element focused when the scope opens; empty: the largest element that
    /// is not a backdrop.
    std::string mainButton;
    /// Child path of the element Escape/B presses; empty: the element whose name says "Close" or
    /// "Back", else the scope's backdrop (the dimmed area that closes a pop-up); ".": the scope's
    /// own object; "-": Escape does nothing here.
    std::string backButton;
};

}  // namespace engine::ui
