#pragma once
#include <cstdio>

#include "GameOptions.h"

namespace loopsnake {

/// `loopsnake autoplay`: boots the real game (headless, or in the window for a demo), prepares
/// the profile a player would have at the first level, lets the autopilot play the range and
/// prints a line per attempt and the summary to `out`.
class AutoplayRunner {
public:
    explicit AutoplayRunner(GameOptions options, std::FILE* out = stdout)
        : _options(std::move(options)), _out(out) {}

    /// Runs to the end of the range; the process exit code (errors are one line on stderr).
    int Run();

    /// Failed attempts of one level after which the run moves on.
    static constexpr int kRetries = 3;
    /// The longest a player waits on the start screen for energy before the run stops.
    static constexpr int kMaxEnergyWaitSeconds = 4 * 3600;

private:
    GameOptions _options;
    std::FILE* _out;
};

}  // namespace loopsnake
