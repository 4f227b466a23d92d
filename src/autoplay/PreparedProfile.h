#pragma once
#include "MenuDriver.h"

namespace autoplay {

/// The profile a player would have on reaching `GameLevel` `level`: every level before passed
/// once (the pass coins of each, no videos), skills bought by the policy after each level, the
/// first-play pages and hints seen. Applied through the profile manager once the start screen
/// is up, so every counter and the level strip follow it.
class PreparedProfile {
public:
    static void Apply(int level, UpgradePolicy policy);
};

}  // namespace autoplay
