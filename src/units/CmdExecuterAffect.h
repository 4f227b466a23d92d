#pragma once
#include <string_view>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "units/AffectBase.h"
#include "units/CmdAffect.h"

namespace GS2 {

/// Decides each fixed step which of a unit's commands run. Idle commands are considered from the
/// last added down; one starts when every running command it conflicts with has a strictly lower
/// priority, and starting it stops those. Stopped commands go to the end of the idle list, behind
/// the scan, so they are not reconsidered in the same step.
class CmdExecuterAffect : public AffectBase {
public:
    std::string_view TypeName() const override { return "GS2.CmdExecuterAffect"; }

    /// Subscribes the scan to the unit's fixed step.
    void Initial(AffectData& msg) override;
    /// Unsubscribes, drops every command (`ReturnCmd`) and removes itself.
    void ReturnGo() override;

    /// Appends an idle command.
    void AddCmd(CmdAffect& cmd);
    /// Stops the command if it runs.
    void StopCmd(CmdAffect& cmd);
    /// Stops the command if it runs, then drops it (`ReturnCmd`) and forgets it.
    void ReturnGoCmd(CmdAffect& cmd);
    /// Starts the idle command at `indexIdle` if it agrees, stopping the commands it displaces.
    bool StartCmdTry(int indexIdle);
    /// Stops the running command at `indexRunners` and moves it to the end of the idle list.
    void StopCmdTry(int indexRunners);
    /// One decision: every idle command, from the last down, gets a `StartCmdTry`.
    void UpdateCmd();
    /// The command's index in `idlers` / `runers`, or -1.
    int GetIndexInIdle(const CmdAffect& cmd) const;
    int GetRunIndex(const CmdAffect& cmd) const;

    /// The admission rule commands use in `CanStartCmd`: collects the running commands that
    /// conflict with the idle one at `indexIdle` and agrees when each has a strictly lower priority.
    bool CanStartCmdAndConflictCmd(int indexIdle, std::vector<int>& conflictCmds);
    /// The indices of the running commands that conflict with `source`.
    void GetConfilctCmds(const CmdAffect& source, std::vector<int>& cmds) const;

    std::vector<engine::Ref<CmdAffect>> idlers;
    std::vector<engine::Ref<CmdAffect>> runers;

private:
    void Unhook();

    std::vector<int> _cmdConfilct;
    /// Its subscriptions to the unit's and the battle hub's events; they end with it.
    engine::Connections _hooks;
};

}  // namespace GS2
