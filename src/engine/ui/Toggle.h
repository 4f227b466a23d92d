#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off switch: a click flips it (inside a group that forbids switching off, an on toggle
/// stays on); `graphic` (the check mark) is shown while on; `onValueChanged` reports changes.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Toggle"; }

    bool isOn() const { return _isOn; }
    /// Changes the state and raises onValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const;
    void SetGraphic(Graphic* g) {
        _graphic = g;
        UpdateGraphic();
    }
    /// Child paths resolved on first use (templates).
    std::string graphicPath;
    std::string groupPath;

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = true;
    mutable Ref<Graphic> _graphic;
    mutable bool _graphicResolved = false;
    mutable Ref<ToggleGroup> _group;
    mutable bool _groupResolved = false;
};

}  // namespace engine::ui
