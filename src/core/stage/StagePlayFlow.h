#pragma once
#include <functional>

#include "engine/events/Event.h"

/// What the stage's bindings of the snake's and the elements' seams relay of the play flow: its
/// notices and its pause. The stage sits below the play flow, so the game's wiring hands these
/// over (`StageBindings`); an entry left unset falls back to the seam's own.
struct StagePlayFlow {
    engine::Event<>* startGameEvent = nullptr;
    engine::Event<>* leaveGameEvent = nullptr;
    engine::Event<int>* levelPassEvent = nullptr;
    engine::Event<>* reviveEvent = nullptr;
    std::function<void()> pauseLevel;
};
