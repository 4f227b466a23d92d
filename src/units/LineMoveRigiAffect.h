#pragma once
#include <string_view>

#include "engine/events/Connections.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "units/AffectBase.h"
#include "units/IMover.h"

namespace engine {
class Rigidbody;
}

/// Drives a unit's rigid body: each fixed step the velocity is rebuilt from the unit's move buffs
/// (in affect order, the last one wins), the unit is kept at its height, and the monster
/// slow-down, when on, replaces the speed while keeping the direction.
class LineMoveRigiAffect : public AffectBase, public IMover {
public:
    std::string_view TypeName() const override { return "LineMoveRigiAffect"; }

    /// Takes the rigid body, reads the height to keep and subscribes to the fixed step.
    void Initial(AffectData& msg) override;
    void ReturnGo() override;

    /// Switches the monster slow-down on (moving at `speed`) or off.
    void IsMonsterSpeedDeBuff(bool isbool, float speed);

    /// Sets the body's velocity.
    bool SetSpeed(engine::Vector3 speed) override;
    /// The body's velocity.
    engine::Vector3 GetSpeed() override;

    bool isDeBuff = false;
    /// The slowed speed; -1 until set.
    float speed = -1;
    /// The height the unit is kept at: half the x scale of its model (the first child of its
    /// first child), or its height at set-up when it has no model.
    float y = 0;
    engine::Ref<engine::Rigidbody> rigi;
    float max = 0;
    /// The velocity applied last.
    engine::Vector3 curSpeed;

private:
    void Step();
    void Unhook();

    /// Its subscriptions to the unit's and the battle hub's events; they end with it.
    engine::Connections _hooks;
};
