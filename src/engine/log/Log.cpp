/*
 * Counts and remembers warnings and errors, then sends lines to one of two spdlog loggers chosen
 * by three switches. The state lives in one LogState, whose mutex is held while a line is counted
 * and written. Write counts before it looks at the switches, and the loggers are created when the
 * first line is due for output.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kRecentLimit = 200;

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool quiet = false;
    bool problemsWhenOff = false;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::deque<std::string> recentErrors;
    std::deque<std::string> recentWarnings;
    std::shared_ptr<spdlog::logger> out;
    std::shared_ptr<spdlog::logger> err;
};

// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Call with the mutex held. spdlog throws when a logger name is registered twice, so both loggers
// are made together, once.
spdlog::logger& Sink(LogState& s) {
    if (!s.out) {
        s.out = spdlog::stdout_color_mt("loopsnake");
        s.err = spdlog::stderr_color_mt("loopsnake-err");
        for (auto* l : {s.out.get(), s.err.get()}) {
            l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
            l->set_level(spdlog::level::info);
        }
    }
    return s.quiet ? *s.err : *s.out;
}

void Remember(std::deque<std::string>& lines, std::string_view message) {
    // Appends first and trims after: the 201st line pushes out the oldest.
    lines.emplace_back(message);
    if (lines.size() > kRecentLimit) lines.pop_front();
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetProblemsShownWhenOff(bool shown) {
    std::lock_guard lock(State().mutex);
    State().problemsWhenOff = shown;
}

bool Log::ShowsProblems() {
    std::lock_guard lock(State().mutex);
    return State().enabled || State().problemsWhenOff;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) {
        ++s.errors;
        Remember(s.recentErrors, message);
    } else if (level == LogLevel::Warning) {
        ++s.warnings;
        Remember(s.recentWarnings, message);
    }
    // With output off, information lines stop here, and warnings and errors pass only if
    // problemsWhenOff is set.
    if (!s.enabled && (!s.problemsWhenOff || level == LogLevel::Info)) return;
    // Called for its side effect: it makes sure s.err exists before the next line dereferences it
    // directly.
    Sink(s);
    auto& sink = s.enabled ? Sink(s) : *s.err;
    switch (level) {
        case LogLevel::Info:
            // The message is passed as an argument, not as the format, so braces in its text are
            // not parsed again.
            sink.info("{}", message);
            break;
        case LogLevel::Warning:
            sink.warn("{}", message);
            break;
        case LogLevel::Error:
            sink.error("{}", message);
            break;
    }
}

std::size_t Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

std::size_t Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}

const std::deque<std::string>& Log::RecentErrors() {
    return State().recentErrors;
}
const std::deque<std::string>& Log::RecentWarnings() {
    return State().recentWarnings;
}

// Clears only the counts and lines; the switches and loggers stay as they are.
void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.errors = 0;
    s.warnings = 0;
    s.recentErrors.clear();
    s.recentWarnings.clear();
}

}  // namespace engine
