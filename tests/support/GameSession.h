#pragma once
#include <string>

#include "GameBoot.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace testsupport {

/// Where a booted session is shown.
enum class Display { Headless, Window };

/// A player's session for a test: the profile `playerData` in `dir`, seed 3 (so the local
/// clock is simulated as well) and quiet; change the options before `BootSession`.
inline loopsnake::GameOptions SessionOptions(const TempDir& dir, const std::string& playerData) {
    dir.File("player_data", playerData);
    loopsnake::GameOptions options;
    options.dataDir = dir.path();
    options.seed = 3;
    options.debug = false;
    return options;
}

/// Boots the game in `t`'s context as the program boots it; "" or the one-line error. In a
/// window, `engine::Window::Get()` stays null when none could be opened (the run is headless).
inline std::string BootSession(TestContext& t, const loopsnake::GameOptions& options,
                               Display display = Display::Headless) {
    t.context().SetHeadless(display == Display::Headless);
    std::string error;
    return loopsnake::BootGame(t.context(), options, error) ? std::string() : error;
}

}  // namespace testsupport
