/*
 * Forwards each message unchanged to the engine log, with the method called deciding the level; it
 * keeps no state itself.
 */
#include "framework/utils/DebugLog.h"

#include "engine/log/Log.h"

namespace NorkCore {

void DebugLog::Log(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Info, message);
}
void DebugLog::Error(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Error, message);
}
void DebugLog::Warning(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Warning, message);
}

}  // namespace NorkCore
