#pragma once
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// An on/off switch drawn as two looks: a click on its background flips it; `OnToggle` is shown
/// while on and `OffToggle` while off.
class SwitchToggle : public engine::Component {
public:
    std::string_view TypeName() const override { return "SwitchToggle"; }

    /// Child paths (from this object) of the off look, the on look and the clickable image.
    std::string OffToggle = "Off";
    std::string OnToggle = "On";
    std::string BgImage = "Bg";
    /// The state at creation (set without raising the event).
    bool DefaultOn = false;

    /// Raised with the new value on every click and every set, changed or not.
    engine::Event<bool> ValueChangedEvent;

    bool IsOn() const { return _isOn; }
    /// Sets the value, shows its look and raises the event (even when unchanged).
    void SetIsOn(bool value);

    void Awake() override;

private:
    void OnClick(engine::GameObject&);
    void ShowLook();
    engine::GameObject* Child(const std::string& path) const;

    engine::Ref<engine::GameObject> _off;
    engine::Ref<engine::GameObject> _on;
    bool _isOn = false;
};
