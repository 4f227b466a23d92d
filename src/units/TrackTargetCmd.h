#pragma once
#include <string_view>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "units/MoveBuffCmd.h"

namespace engine {
class GameObject;
}

/// Chases (or, with `isEscape`, flees) the snake segment nearest to the head once one comes
/// within `radius`, until it is farther than `radiusOut`, dies or its unit starts biting. It asks
/// 1100 while it has a target, else 0, and stays at 0 for `idleTime` seconds after a chase.
class TrackTargetCmd : public MoveBuffCmd {
public:
    std::string_view TypeName() const override { return "TrackTargetCmd"; }

    /// Copies the settings; starts as if it had been idle long enough to chase at once.
    void InitialCmdAfter() override;
    std::int32_t Priority() override;
    bool CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) override;
    void StartCmd() override;
    void StopCmd() override;
    /// A chase stops when its unit is switched off or goes.
    void OnDisable() override;
    void OnDestroy() override;

    /// The current target: kept while alive and within `radiusOut`, else a new one looked up.
    engine::GameObject* TargetCmd();

    float idleTime = 5;
    float radius = 10;
    float radiusOut = 20;
    bool isEscape = false;
    float moveSpeed = 5;

private:
    void Step();
    void OnBiteOne(engine::GameObject* biter, engine::GameObject* bitten);
    void Unhook();
    void StopThroughExecuter();

    engine::Ref<engine::GameObject> _target;
    std::vector<engine::GameObject*> _candidates;
    /// Its subscriptions to the unit's and the battle hub's events; they end with it.
    engine::Connections _hooks;
};
