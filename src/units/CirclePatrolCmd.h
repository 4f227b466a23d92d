#pragma once
#include <string_view>

#include "engine/math/Vector3.h"
#include "units/PatrolCmd.h"

/// Patrols in arcs: the heading turns by `angleSpeed` degrees per second; bounces like the line
/// patrol and takes over from another patrol after its configured `idleTime`.
class CirclePatrolCmd : public PatrolCmd {
public:
    std::string_view TypeName() const override { return "CirclePatrolCmd"; }

    /// Starts idle now, with the configured speed, turn and idle time.
    void InitialCmdAfter() override;

    float moveSpeed = 10;
    /// Degrees per second about each axis.
    engine::Vector3 angleSpeed{0, 80, 0};

protected:
    engine::Vector3 Steer(engine::Vector3 direction) override;
};
