#pragma once
#include "engine/scene/Component.h"

/// The invincibility effect on the snake's object: while it is taken, touching monsters die and
/// thunder and explosions spare the snake. Monsters and the snake only ask `GetIsTake`.
class InvincibleProp : public engine::Component {
public:
    std::string_view TypeName() const override { return "InvincibleProp"; }

    bool GetIsTake() const { return isTake; }

    /// The effect is running.
    bool isTake = false;
    /// Seconds left.
    float time = 0;
};
