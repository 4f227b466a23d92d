/*
 * Looks up the two look objects and the clickable background once, on creation, then keeps a
 * single boolean that decides which look is active. Clicks and SetIsOn both store the value,
 * update the looks and only then raise the event, so listeners find the new state already on
 * screen.
 */
#include "screens/widgets/SwitchToggle.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/events/UIEventTrigger.h"

engine::GameObject* SwitchToggle::Child(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (engine::Transform* t = transform().Find(path)) return &t->gameObject();
    engine::Log::Warning("SwitchToggle on {}: no child \"{}\"", gameObject().name(), path);
    return nullptr;
}

void SwitchToggle::Awake() {
    _off = Child(OffToggle);
    _on = Child(OnToggle);
    if (engine::GameObject* bg = Child(BgImage)) {
        // The click handler lives on the background object, so it holds a Ref and checks it on
        // each click.
        engine::Ref<SwitchToggle> self = this;
        NorkCore::UIEventTrigger::Get(*bg).onClick = [self](engine::GameObject& go) {
            if (SwitchToggle* toggle = self.Get()) toggle->OnClick(go);
        };
    }
    _isOn = DefaultOn;
    ShowLook();
}

void SwitchToggle::OnClick(engine::GameObject&) {
    _isOn = !_isOn;
    ShowLook();
    ValueChangedEvent.Invoke(_isOn);
}

void SwitchToggle::SetIsOn(bool value) {
    _isOn = value;
    ShowLook();
    ValueChangedEvent.Invoke(_isOn);
}

void SwitchToggle::ShowLook() {
    if (engine::GameObject* on = _on.Get()) on->SetActive(_isOn);
    if (engine::GameObject* off = _off.Get()) off->SetActive(!_isOn);
}
