/*
 * Looks the instance up in the current engine context on each call.
 */
#include "slots/TriggerMgr.h"

#include "engine/core/Context.h"

TriggerMgr& TriggerMgr::Instance() {
    return engine::Context::Current().Service<TriggerMgr>();
}
