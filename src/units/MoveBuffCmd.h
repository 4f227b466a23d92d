#pragma once
#include "engine/scene/Ref.h"
#include "units/CmdAffect.h"
#include "units/CmdMoveBuffAffect.h"

/// A command that moves its unit: while it runs it owns the unit's move buff and writes the
/// velocity it wants into it; it keeps the time its current run or idle spell began.
class MoveBuffCmd : public GS2::CmdAffect {
public:
    /// Game time now, in seconds.
    static float Now();
    /// Seconds since the current run or idle spell began.
    float IdleFor() const { return Now() - idleStartTime; }

    /// When the current run or idle spell began.
    float idleStartTime = 0;
    /// The unit's move buff while running.
    engine::Ref<CmdMoveBuffAffect> moveCmd;

protected:
    /// Takes the unit's move buff, adding one when it has none.
    void TakeMoveBuff();
    /// Removes the move buff from the unit.
    void DropMoveBuff();
};
