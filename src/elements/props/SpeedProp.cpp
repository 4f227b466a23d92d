/*
 * Swaps the snake's base speed factor through PropManager::CalSpeed, leaving a bite factor in
 * place.
 */
#include "elements/props/SpeedProp.h"

#include "elements/props/PropManager.h"
#include "tables/propitemModel.h"

void SpeedProp::StartProp() {
    const auto* row = Row(PropManager::kSpeedRow);
    if (!row) return;
    speed = row->value;
    PropManager::Instance().CalSpeed(speed);
    Take(*row);
}

void SpeedProp::OnEnd() {
    // The value -1 asks CalSpeed for InitSpeed, so no previous speed has to be remembered here.
    PropManager::Instance().CalSpeed(-1);
}
