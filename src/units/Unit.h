#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "units/AffectBase.h"

namespace engine {
class Collider;
}

/// A scene object that takes part in the unit system: it keeps its affects in attach order and
/// forwards its fixed step and contacts to them. Contacts with objects on the layer "Floor" are
/// not forwarded, so the ground a unit stands on never reaches an affect.
class Unit : public engine::Component {
public:
    std::string_view TypeName() const override { return "Unit"; }

    /// Raised each fixed physics step; affects subscribe their step work.
    engine::Event<> FixedStepAction;
    std::int32_t unitID = 0;
    /// The attached affects, in attach order.
    std::vector<engine::Ref<AffectBase>> affs;
    /// Raised after an affect is attached or removed.
    engine::Event<AffectBase*> addAffectEvent;
    engine::Event<AffectBase*> delAffectEvent;
    engine::Event<const engine::Collision&> CollisionEnterAction;
    engine::Event<const engine::Collision&> CollisionExitAction;
    engine::Event<const engine::Collision&> CollisionStayAction;
    engine::Event<engine::Collider&> TriggerEnterAction;
    engine::Event<engine::Collider&> TriggerExitAction;
    engine::Event<engine::Collider&> TriggerStayAction;

    /// The first attached affect that is a T or derives from it (interfaces count), or null.
    template <typename T>
    T* GetAffet() const {
        for (const auto& ref : affs) {
            if (T* t = dynamic_cast<T*>(ref.Get())) return t;
        }
        return nullptr;
    }

    /// Attaches `aff` to `unit` (see Attach_force); false when there is no unit.
    static bool Attach(Unit* unit, AffectBase& aff);
    /// Sets the affect's target to this unit, appends it and raises `addAffectEvent`.
    void Attach_force(AffectBase& aff);
    /// Runs the affect's `ReturnGo`, takes it out of the list and raises `delAffectEvent`.
    void ReturnGOAff(AffectBase& aff);
    /// Removes every affect, last first, through its own target unit.
    void RetrurnGo();

    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
