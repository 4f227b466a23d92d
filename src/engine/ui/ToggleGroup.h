#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {

class Toggle;

/// Keeps at most one of its toggles on; with `allowSwitchOff` false, clicking the on toggle keeps it on.
class ToggleGroup : public Component {
public:
    std::string_view TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
