#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::SetInteractable(bool v) {
    if (v != _interactable) MarkUiChanged();
    _interactable = v;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && GroupStateOf(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The order ranks the flags, as several can be set at once: a selected widget that is hovered
    // and held shows Pressed, on release Highlighted, and Selected once the pointer has left.
    if (!IsInteractable()) return State::Disabled;
    if (_pointerDown) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    if (_selected) return State::Selected;
    return State::Normal;
}

Transform* Selectable::FindRelative(const std::string& path) const {
    if (path.empty()) return &transform();
    return transform().Find(path);
}

Graphic* Selectable::targetGraphic() const {
    if (!_resolved && !_targetGraphic) {
        // Set before the lookup, so a lookup that finds nothing is not repeated by the ApplyTint
        // of each frame.
        _resolved = true;
        if (!targetGraphicPath.empty()) {
            if (Transform* t = FindRelative(targetGraphicPath))
                _targetGraphic = t->gameObject().GetComponent<Graphic>();
        } else {
            _targetGraphic = gameObject().GetComponent<Image>();
        }
    }
    return _targetGraphic.Get();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (currentState()) {
        case State::Normal:
            g->SetTint(colors.normalColor);
            break;
        case State::Highlighted:
            g->SetTint(colors.highlightedColor);
            break;
        case State::Pressed:
            g->SetTint(colors.pressedColor);
            break;
        case State::Selected:
            g->SetTint(colors.selectedColor);
            break;
        case State::Disabled:
            g->SetTint(colors.disabledColor);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject(), &e);
    }
    // The press is recorded even while not interactable; currentState still reports Disabled, as
    // it tests that first.
    _pointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTint();
}

void Selectable::OnSelect(PointerEventData*) {
    _selected = true;
    ApplyTint();
}

void Selectable::OnDeselect(PointerEventData*) {
    _selected = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Clears all three, so the widget does not come back pressed or highlighted when it is enabled
    // again.
    _pointerDown = _pointerInside = _selected = false;
    ApplyTint();
}

// A canvas group's interactable switch can change without telling its selectables.
void Selectable::LateUpdate() {
    ApplyTint();
}

}  // namespace engine::ui
