#pragma once
#include "engine/scene/Ref.h"

class RewardProgress;
class SpawnCoin;

/// The run's single reward views, found by their `Instance()` accessors; a context service, so
/// every run (and every test) starts without any.
struct RewardViews {
    engine::Ref<RewardProgress> progress;
    engine::Ref<SpawnCoin> spawnCoin;
};
