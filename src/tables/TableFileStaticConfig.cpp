/*
 * Keeps the shared error event as a service of the current context, so which listeners are heard
 * depends on the context in force.
 */
#include "tables/TableFileStaticConfig.h"

#include "engine/core/Context.h"

namespace Tables {
namespace {
struct GlobalTableListeners {
    TableFileExceptionDelegate event;
};
}  // namespace

TableFileExceptionDelegate& TableFileStaticConfig::GlobalExceptionEvent() {
    return engine::Context::Current().Service<GlobalTableListeners>().event;
}

bool TableFileStaticConfig::HasGlobalListener() {
    // Checked first because tables may parse without a context; they then use their own listeners
    // or throw.
    if (!engine::Context::HasCurrent()) return false;
    const auto* listeners = engine::Context::Current().FindService<GlobalTableListeners>();
    return listeners && !listeners->event.Empty();
}

}  // namespace Tables
