/*
 * Tracks the toggles that registered and, when one turns on, turns off the rest through their own
 * setters, so each updates its graphic and, if asked, raises its event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
    for (const auto& r : _toggles) {
        if (r.Get() == t) return;
    }
    _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // The list is a copy, so a listener that registers or unregisters a toggle during the loop
    // does not disturb it.
    for (Toggle* t : toggles()) {
        if (t == on || !t->isOn()) continue;
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    auto ts = toggles();
    return std::any_of(ts.begin(), ts.end(), [](Toggle* t) { return t->isOn(); });
}

}  // namespace engine::ui
