#pragma once
#include <string_view>

#include "engine/events/Connections.h"
#include "units/CmdAffect.h"

namespace engine {
class GameObject;
}

/// Holds its unit still while it bites: asks 2000 from a bite's start to its end, else 0, and
/// while it runs no movement command does.
class BiteUnitCmd : public GS2::CmdAffect {
public:
    std::string_view TypeName() const override { return "BiteUnitCmd"; }

    /// Starts listening to the bite notices.
    void InitialCmdAfter() override;
    /// Stops listening.
    void ReturnCmd() override;
    std::int32_t Priority() override { return isBite ? 2000 : 0; }
    bool CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) override;
    void StartCmd() override;
    void StopCmd() override;

    float idleStartTime = 0;
    /// Its unit is biting.
    bool isBite = false;

private:
    void OnBiteOne(engine::GameObject* biter, engine::GameObject* bitten);
    void OnOpenMouth(engine::GameObject* biter);

    /// Its subscriptions to the battle hub's bite events, held from set-up until `ReturnCmd`.
    engine::Connections _hooks;
};
