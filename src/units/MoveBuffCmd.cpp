/*
 * Manages the move buff that a running command steers with. A buff already on the unit is reused,
 * so taking it again adds no second one.
 */
#include "units/MoveBuffCmd.h"

#include "engine/time/Time.h"
#include "units/GS2System.h"

float MoveBuffCmd::Now() {
    return engine::Time::time();
}

void MoveBuffCmd::TakeMoveBuff() {
    Unit* owner = unit.Get();
    if (!owner) return;
    CmdMoveBuffAffect* buff = owner->GetAffet<CmdMoveBuffAffect>();
    if (!buff)
        buff = dynamic_cast<CmdMoveBuffAffect*>(GS2System::AddAffect<CmdMoveBuffAffect>(*owner, owner));
    moveCmd = buff;
}

void MoveBuffCmd::DropMoveBuff() {
    CmdMoveBuffAffect* buff = moveCmd.Get();
    // Cleared first, so the command no longer refers to the buff while its removal raises events.
    moveCmd = nullptr;
    if (Unit* owner = unit.Get(); owner && buff) owner->ReturnGOAff(*buff);
}
