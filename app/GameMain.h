#pragma once

namespace loopsnake {

/// Parses the command line and runs the game, headless or in a window; returns the exit code.
int GameMain(int argc, char** argv);

}  // namespace loopsnake
