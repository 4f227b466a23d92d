#pragma once
#include "engine/scene/Ref.h"

class PlayerWarring;

/// The run's single screen components found by their `Instance()` accessors; a context
/// service, so every run (and every test) starts without any.
struct ScreenInstances {
    engine::Ref<PlayerWarring> warring;
};
