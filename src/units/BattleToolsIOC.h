#pragma once
#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

/// What the unit system asks of the battle without knowing the stage: target look-ups the stage
/// installs when it starts, and the bite notices monsters raise. One per run. Until the stage
/// installs its services, look-ups find nothing, an object is alive while it is active, and the
/// snake is not folding.
class BattleToolsIOC {
public:
    /// Fills `result` with units of team `team` near `position` within `radius` (team 0 is the
    /// snake: at most its first segment in reach).
    using GetUnitFn = std::function<void(engine::Vector3 position, float radius, int team,
                                         std::vector<engine::GameObject*>& result)>;

    BattleToolsIOC();

    /// The current run's hub.
    static BattleToolsIOC& Instance();

    GetUnitFn GetUnit;
    /// Whether the object is still alive (active in the scene).
    std::function<bool(engine::GameObject*)> IsLifeUnit;
    /// Whether the snake is folding into its head (no chase may start, and chases drop their target).
    std::function<bool()> IsSnakeFolding;

    /// A monster started biting: (biter, bitten).
    engine::Event<engine::GameObject*, engine::GameObject*> BiteOne;
    /// A monster let go: (biter).
    engine::Event<engine::GameObject*> OpenMouth;
};
