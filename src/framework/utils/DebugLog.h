#pragma once
#include <string_view>

namespace NorkCore {

/// The framework's log wrapper over the engine log.
class DebugLog {
public:
    /// Writes at information level.
    static void Log(std::string_view message);
    /// Writes at error level.
    static void Error(std::string_view message);
    /// Writes at warning level.
    static void Warning(std::string_view message);
};

}  // namespace NorkCore
