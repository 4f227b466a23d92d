#pragma once
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

/// The arena's spawn-point search used by the waves: free points of the stage's current level,
/// visited cyclically on its shuffled grid. The grid and its cursor are `Tools`' state, which the
/// level's prop list also moves.
class SpawnPointSearch {
public:
    /// A routine that finds a free spawn point of the current level and hands it to `callback`.
    static engine::Routine GetBronPoint(std::function<void(engine::Vector3)> callback);
    /// Rebuilds the spawn grid when it does not belong to the stage's current level.
    static void EnsureBronList();
};
