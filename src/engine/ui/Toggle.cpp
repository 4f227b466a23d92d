/*
 * Flips an on/off state, shows or hides the check graphic and keeps a group in step. Changes of
 * state go through Set, which asks the group, stores the state, has the group turn the others off,
 * updates the graphic and raises the event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ToggleGroup* Toggle::group() const {
    if (!_groupResolved && !_group) {
        _groupResolved = true;
        if (!groupPath.empty()) {
            // The group usually sits on a parent: the path is looked up from this toggle's parent.
            Transform* base = transform().parent() ? transform().parent() : &transform();
            Transform* t = groupPath == ".." ? base : base->Find(groupPath);
            if (t) _group = t->gameObject().GetComponent<ToggleGroup>();
            if (_group) _group->Register(const_cast<Toggle*>(this));
        }
    }
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = g;
    _groupResolved = true;
    if (g) {
        g->Register(this);
        if (_isOn) g->NotifyToggleOn(this, true);
    }
}

Graphic* Toggle::graphic() const {
    if (!_graphicResolved && !_graphic) {
        _graphicResolved = true;
        if (!graphicPath.empty()) {
            if (Transform* t = transform().Find(graphicPath))
                _graphic = t->gameObject().GetComponent<Graphic>();
        }
    }
    return _graphic.Get();
}

void Toggle::UpdateGraphic() {
    // A graphic on the toggle's own object is left alone, as hiding it would deactivate the toggle
    // itself.
    if (Graphic* g = graphic(); g && &g->gameObject() != &gameObject()) g->gameObject().SetActive(_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    ToggleGroup* g = group();
    // Calls without notify skip this check, so they can leave a strict group with nothing on.
    if (!on && g && !g->allowSwitchOff && notify) {
        // The last toggle that is on in a strict group cannot be switched off by the user.
        bool othersOn = false;
        for (Toggle* t : g->toggles()) othersOn = othersOn || (t != this && t->isOn());
        if (!othersOn) return;
    }
    // Stored before the group is told: when notifying, a strict group's other toggles are switched
    // off through the check above, which passes because this toggle already counts as on.
    _isOn = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    group();
    UpdateGraphic();
}

}  // namespace engine::ui
