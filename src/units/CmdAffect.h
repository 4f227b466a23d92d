#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "units/AffectBase.h"
#include "units/RunState.h"

namespace GS2 {

class CmdExecuterAffect;

/// A behaviour that must not run together with others (patrolling, chasing, biting): idle or
/// running, started and stopped by the unit's `CmdExecuterAffect` by priority. A command joins
/// its unit's executor when it is attached, creating the executor if the unit has none yet.
class CmdAffect : public AffectBase {
public:
    void Initial(AffectData& msg) override;
    /// Joins the executor and runs `InitialCmdAfter`; reports nothing back (no new-affect event).
    AffectBase* InitialAfterAttach(AffectData& msg) override;
    /// Leaves the executor (stopped first) before the component goes.
    void ReturnGo() override;

    /// Clean-up when the executor drops the command.
    virtual void ReturnCmd() {}
    /// The command's own set-up after it joined the executor.
    virtual void InitialCmdAfter() {}
    /// How strongly the command wants to run now.
    virtual std::int32_t Priority() { return 1; }
    /// Whether the idle command at `indexIdle` may start now; on success `conflictCmds` holds the
    /// indices of the running commands to stop.
    virtual bool CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) = 0;
    virtual void StartCmd() = 0;
    virtual void StopCmd() = 0;

    RunState StateRun() const { return _stateRun; }
    void SetState(RunState state) { _stateRun = state; }
    bool CanStopCmd() const { return true; }

    /// The owning unit.
    engine::Ref<Unit> unit;
    /// The unit's executor.
    engine::Ref<CmdExecuterAffect> executerAff;

protected:
    RunState _stateRun = RunState::Idle;
};

}  // namespace GS2
