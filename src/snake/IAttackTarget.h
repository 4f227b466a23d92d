#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Component;
}

/// What monsters bite and what thunder strikes.
class IAttackTarget {
public:
    virtual ~IAttackTarget() = default;
    /// An attack leaves at most `ap` hit points (the attacker's own count-down).
    virtual void BeAttacked(float ap) = 0;
    /// True only while the target's death is being reported.
    virtual bool IsDead() const = 0;
    virtual engine::Vector3 GetPosition() = 0;
    /// A biting monster let go.
    virtual void MonsterDrop(engine::Component& monster) = 0;
};
