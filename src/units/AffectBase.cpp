/*
 * Supplies the default affect life cycle: creation runs through HandleAffect, and subclasses
 * override the steps around the attach.
 */
#include "units/AffectBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "units/Unit.h"

void AffectBase::ReturnGo() {
    gameObject().scene().Destroy(this);
}

void AffectBase::Initial(AffectData&) {}

AffectBase* AffectBase::InitialAfterAttach(AffectData&) {
    return this;
}

void AffectBase::InitialAffectCData(AffectConfigData* cData) {
    selfCData = cData;
}

void AffectBase::SetTarget(Unit* unit) {
    target = unit;
}

AffectBase* AffectBase::HandleAffect(Unit& owner, AffectData& msg) {
    // The cast yields null for a missing or unrelated configuration. Target is set before Initial
    // because overrides read it.
    InitialAffectCData(dynamic_cast<AffectConfigData*>(msg.cdName));
    target = &owner;
    id = msg.affectID;
    Initial(msg);
    Unit::Attach(&owner, *this);
    return InitialAfterAttach(msg);
}
