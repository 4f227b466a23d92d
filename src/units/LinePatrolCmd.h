#pragma once
#include <string_view>

#include "units/PatrolCmd.h"

/// Patrols in straight lines at `speedMage`, bouncing off walls and monsters; takes over from
/// another patrol after 5 seconds idle.
class LinePatrolCmd : public PatrolCmd {
public:
    std::string_view TypeName() const override { return "LinePatrolCmd"; }

    /// Starts idle now, with the configured speed.
    void InitialCmdAfter() override;
    void StartCmd() override;

    /// Patrol speed (the configuration's `speed`).
    float speedMage = 10;

protected:
    engine::Vector3 Steer(engine::Vector3 direction) override;
};
