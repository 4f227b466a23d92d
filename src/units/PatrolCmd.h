#pragma once
#include "engine/events/Connections.h"
#include "engine/math/Vector3.h"
#include "units/MoveBuffCmd.h"

namespace engine {
struct Collision;
}

/// A patrol: while running it keeps its unit moving along its current heading and bounces it off
/// whatever it runs into. It asks 500 while running; idle, 1000 once it has waited longer than
/// `idleTime`, else 500, so two patrols on one unit take turns.
class PatrolCmd : public MoveBuffCmd {
public:
    std::int32_t Priority() override;
    bool CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) override;
    void StartCmd() override;
    void StopCmd() override;

    /// Seconds idle before this patrol takes over from another.
    float idleTime = 5;

protected:
    /// The move buff's next speed for the heading `direction` (unit length, or the facing).
    virtual engine::Vector3 Steer(engine::Vector3 direction) = 0;

private:
    void Step();
    void Bounce(const engine::Collision& collision);
    void Unhook();

    /// Its subscriptions to the unit's and the battle hub's events; they end with it.
    engine::Connections _hooks;
};
