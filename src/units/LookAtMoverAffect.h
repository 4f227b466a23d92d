#pragma once
#include <string_view>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "units/AffectBase.h"

namespace engine {
class Rigidbody;
}
class IMover;

/// Turns a unit about the vertical axis towards where its mover takes it, through the rigid
/// body's angular velocity.
class LookAtMoverAffect : public AffectBase {
public:
    std::string_view TypeName() const override { return "LookAtMoverAffect"; }

    /// Reads `MaxSpeed` from its configuration, takes the rigid body and subscribes to the fixed step.
    void Initial(AffectData& msg) override;
    void ReturnGo() override;

    /// The unit's mover; looked up when first needed, because a unit's mover is usually attached
    /// after its turning affect (`UnitAnalyze` adds the rigid-body mover last).
    IMover* Mover();

    engine::Ref<engine::Rigidbody> rigi;
    /// The fastest turn in radians per second; 2 unless the configuration sets it.
    float maxSpeed = 2;

private:
    void Step();
    void Unhook();

    engine::Ref<AffectBase> _mover;
    /// Its subscriptions to the unit's and the battle hub's events; they end with it.
    engine::Connections _hooks;
};
