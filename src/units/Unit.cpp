/*
 * Keeps a unit's list of affects and passes engine callbacks on as events. Attaching sets the
 * target, appends and then announces; removal lets the affect clean up, erases it and then
 * announces. Destroying the unit sends its remaining affects through that same removal, so their
 * subscriptions end before the unit goes.
 */
#include "units/Unit.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

namespace {

bool OnFloor(const engine::GameObject* other) {
    // A null object does not count as floor, so such a contact is still forwarded.
    return other && other->layer() == engine::LayerMask::Floor;
}

bool OnFloor(const engine::Collision& c) {
    return OnFloor(c.collider ? &c.collider->gameObject() : c.gameObject);
}

}  // namespace

bool Unit::Attach(Unit* unit, AffectBase& aff) {
    if (!unit) return false;
    unit->Attach_force(aff);
    return true;
}

void Unit::Attach_force(AffectBase& aff) {
    // The target is set before the event, so listeners see an affect that already knows its unit.
    aff.SetTarget(this);
    affs.emplace_back(&aff);
    addAffectEvent.Invoke(&aff);
}

void Unit::ReturnGOAff(AffectBase& aff) {
    aff.ReturnGo();
    // The search comes after ReturnGo because that call may remove other affects, which would
    // invalidate an iterator taken earlier.
    auto it =
        std::find_if(affs.begin(), affs.end(), [&](const engine::Ref<AffectBase>& r) { return r == &aff; });
    if (it != affs.end()) affs.erase(it);
    delAffectEvent.Invoke(&aff);
}

void Unit::RetrurnGo() {
    // An affect may take others along while it goes (a command removes its move buff), so the
    // list is read afresh after every removal.
    while (!affs.empty()) {
        AffectBase* aff = affs.back().Get();
        if (aff) {
            Unit* owner = aff->GetTarget();
            (owner ? owner : this)->ReturnGOAff(*aff);
        }
        // Guarantees progress: dead entries go, and so does this affect if its own target was
        // another unit, whose list is the one ReturnGOAff edited. Without it the loop could spin
        // forever.
        std::erase_if(affs, [aff](const engine::Ref<AffectBase>& r) { return !r || r == aff; });
    }
}

void Unit::FixedUpdate() {
    FixedStepAction.Invoke();
}

void Unit::OnDestroy() {
    RetrurnGo();
}

void Unit::OnCollisionEnter(const engine::Collision& c) {
    if (!OnFloor(c)) CollisionEnterAction.Invoke(c);
}
void Unit::OnCollisionStay(const engine::Collision& c) {
    if (!OnFloor(c)) CollisionStayAction.Invoke(c);
}
void Unit::OnCollisionExit(const engine::Collision& c) {
    if (!OnFloor(c)) CollisionExitAction.Invoke(c);
}
void Unit::OnTriggerEnter(engine::Collider& other) {
    if (!OnFloor(&other.gameObject())) TriggerEnterAction.Invoke(other);
}
void Unit::OnTriggerStay(engine::Collider& other) {
    if (!OnFloor(&other.gameObject())) TriggerStayAction.Invoke(other);
}
void Unit::OnTriggerExit(engine::Collider& other) {
    if (!OnFloor(&other.gameObject())) TriggerExitAction.Invoke(other);
}
