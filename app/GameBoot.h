#pragma once
#include <string>

#include "GameOptions.h"

namespace engine {
class Context;
}

namespace loopsnake {

/// Starts the game in a fresh context as the command line asks: the driver's script actions and
/// a reproducible run's simulated clock, then `WireGame` with the options' values. False with a
/// one-line error when a required resource is missing or broken.
bool BootGame(engine::Context& context, const GameOptions& options, std::string& error);

}  // namespace loopsnake
