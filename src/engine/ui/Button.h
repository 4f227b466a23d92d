#pragma once
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A clickable widget: `onClick` runs on a left click while the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Button"; }

    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
