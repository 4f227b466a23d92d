#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log line, the three levels the game writes at.
enum class LogLevel { Info, Warning, Error };

/// The game's logger: spdlog underneath, switched on or off as a whole, with counters and the
/// recent lines kept for the state dump. Counting goes on while output is switched off, so a
/// headless run still reports how many errors and warnings it produced.
class Log {
public:
    /// Switches all output on or off (the debug setting).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Keeps warnings and errors going to stderr while output is switched off (a quiet run
    /// shows only problems).
    static void SetProblemsShownWhenOff(bool shown);
    /// Whether a warning written now reaches the output.
    static bool ShowsProblems();

    /// Sends output to stderr only (headless tools, tests) instead of stdout.
    static void SetQuiet(bool quiet);

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Counts since the last Reset.
    static std::size_t ErrorCount();
    static std::size_t WarningCount();
    /// The most recent warning and error lines (bounded), oldest first.
    static const std::deque<std::string>& RecentErrors();
    static const std::deque<std::string>& RecentWarnings();
    /// Clears counters and recent lines (a fresh context does this).
    static void Reset();
};

}  // namespace engine
