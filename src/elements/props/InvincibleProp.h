#pragma once
#include "elements/props/PropEffect.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// The invincibility effect on the snake's object: while it is taken, touching monsters die and
/// thunder and explosions spare the snake; an aura shows on the head. Monsters and the snake only
/// ask `GetIsTake`.
class InvincibleProp : public PropEffect {
public:
    std::string_view TypeName() const override { return "InvincibleProp"; }
    void StartProp() override;

    /// The aura on the head, made from "Effect/invincible" on first use.
    engine::Ref<engine::GameObject> effect;

protected:
    void OnEnd() override;
};
