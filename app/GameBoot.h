#pragma once
#include <string>

#include "GameOptions.h"

namespace engine {
class Context;
}

namespace loopsnake {

/// Registers the component types and starts the game in a fresh context; false with a one-line
/// error when a required resource is missing or broken.
bool BootGame(engine::Context& context, const GameOptions& options, std::string& error);

}  // namespace loopsnake
