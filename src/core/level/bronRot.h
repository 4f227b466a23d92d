#pragma once

/// The snake's start heading in a level.
enum class bronRot {
    up = 0,     ///< +z
    down = 1,   ///< -z
    left = 2,   ///< -x
    right = 3,  ///< +x
};
