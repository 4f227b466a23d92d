/*
 * Builds the creation message; without a launcher, lancherID keeps its default of 3.
 */
#include "units/AffectData.h"

#include "units/Unit.h"

AffectData AffectData::CreateAffectData(const Unit& owner, BaseConfigData* cd, const Unit* launcher) {
    AffectData msg;
    msg.cdName = cd;
    msg.ownerUnitID = owner.unitID;
    if (launcher) msg.lancherID = launcher->unitID;
    return msg;
}
