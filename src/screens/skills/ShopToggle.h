#pragma once
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "profile/ProfileLimits.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Toggle;
}
class SkillShop;

/// A bottom toggle that opens its shop while on, with a red dot (child "Image") that says
/// something in the shop is affordable; the dot never shows while the shop is open.
class ShopToggle : public engine::Component {
public:
    /// Hides the dot, then shows it for the first skill (in shop order) below its last level whose
    /// price is at most `coins`, unless the toggle is on.
    void ShowHint(int coins);
    bool DotShown() const;
    engine::ui::Toggle* toggle() const { return _toggle.Get(); }

    void Awake() override;

protected:
    virtual std::vector<Skill> Skills() const = 0;
    virtual SkillShop* Shop() const = 0;
    virtual void OpenShop() = 0;
    /// Runs first when the toggle switches.
    virtual void OnToggled(bool /*on*/) {}

private:
    void OnValueChanged(bool on);

    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::GameObject> _dot;
    engine::Connections _connections;
};
