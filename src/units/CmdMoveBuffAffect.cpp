/*
 * Hands the stored velocity to the mover unscaled by the weight.
 */
#include "units/CmdMoveBuffAffect.h"

#include "units/IMover.h"

void CmdMoveBuffAffect::UpdateSpeed(IMover& mover) {
    mover.SetSpeed(speed);
}
