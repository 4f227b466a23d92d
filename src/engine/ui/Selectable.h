#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// Colour multipliers a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the interactive widgets: the interactable switch (combined with the canvas groups
/// above), hover and press tracking, and the colour tint of the target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    /// Interactable and no canvas group above forbids interaction.
    bool IsInteractable() const;
    State currentState() const;

    /// The graphic tinted by state (the Image on the same object unless set).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    /// Child path of the target graphic, resolved on first use (templates).
    std::string targetGraphicPath;
    ColorBlock colors;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(PointerEventData* e) override;
    void OnDeselect(PointerEventData* e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    /// Resolves a child path relative to this object (empty path: this object).
    Transform* FindRelative(const std::string& path) const;
    bool isPointerDown() const { return _pointerDown; }
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _selected = false;
    mutable Ref<Graphic> _targetGraphic;
    mutable bool _resolved = false;
};

}  // namespace engine::ui
