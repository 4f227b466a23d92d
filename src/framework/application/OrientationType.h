#pragma once

namespace NorkCore {

/// Screen orientations a game can ask for.
enum class OrientationType { Portrait = 0, LandscapeLeft = 1, LandscapeRight = 2, Auto = 3 };

}  // namespace NorkCore
