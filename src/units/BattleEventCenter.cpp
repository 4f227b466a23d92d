/*
 * Fetches the hub from the current engine context's services.
 */
#include "units/BattleEventCenter.h"

#include "engine/core/Context.h"

BattleEventCenter& BattleEventCenter::Instance() {
    return engine::Context::Current().Service<BattleEventCenter>();
}
