/*
 * Schedules a unit's commands by moving them between an idle and a running list. Each fixed step
 * UpdateCmd scans the idle list; StartCmdTry asks the command, which normally calls back into
 * CanStartCmdAndConflictCmd, then stops the losers and starts the winner. Indices are passed
 * around instead of pointers, so the order of erasing and appending matters throughout.
 */
#include "units/CmdExecuterAffect.h"

#include <algorithm>

#include "units/CmdConfilctMatrix.h"
#include "units/Unit.h"

namespace GS2 {

namespace {

int IndexOf(const std::vector<engine::Ref<CmdAffect>>& list, const CmdAffect& cmd) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == &cmd) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void CmdExecuterAffect::Initial(AffectData&) {
    // Keeps a repeated Initial from running the scan twice per step.
    Unhook();
    if (Unit* owner = target.Get()) {
        _hooks += owner->FixedStepAction.Connect({this, &CmdExecuterAffect::UpdateCmd});
    }
}

void CmdExecuterAffect::Unhook() {
    _hooks.DisconnectAll();
}

void CmdExecuterAffect::ReturnGo() {
    Unhook();
    // Dropping a command may remove other affects, never commands, so both lists stay intact.
    for (auto& cmd : runers) {
        if (cmd) cmd->ReturnCmd();
    }
    for (auto& cmd : idlers) {
        if (cmd) cmd->ReturnCmd();
    }
    runers.clear();
    idlers.clear();
    AffectBase::ReturnGo();
}

void CmdExecuterAffect::AddCmd(CmdAffect& cmd) {
    idlers.emplace_back(&cmd);
}

void CmdExecuterAffect::StopCmd(CmdAffect& cmd) {
    if (int index = GetRunIndex(cmd); index >= 0) StopCmdTry(index);
}

void CmdExecuterAffect::ReturnGoCmd(CmdAffect& cmd) {
    // A running command is moved to the idle list first, so the one idle look-up below covers both
    // cases and ReturnCmd runs once.
    StopCmd(cmd);
    if (int index = GetIndexInIdle(cmd); index >= 0) {
        cmd.ReturnCmd();
        idlers.erase(idlers.begin() + index);
    }
}

bool CmdExecuterAffect::StartCmdTry(int indexIdle) {
    // The scratch list is shared between tries and GetConfilctCmds only appends, so old indices
    // must go.
    _cmdConfilct.clear();
    CmdAffect* cmd = idlers[static_cast<std::size_t>(indexIdle)].Get();
    if (!cmd || !cmd->CanStartCmd(indexIdle, _cmdConfilct)) return false;
    // Highest index first, so the indices still to stop stay valid.
    std::sort(_cmdConfilct.begin(), _cmdConfilct.end(), std::greater<>());
    for (int running : _cmdConfilct) StopCmdTry(running);
    // Still the right slot, because the stops above only appended to idlers.
    idlers.erase(idlers.begin() + indexIdle);
    runers.emplace_back(cmd);
    cmd->StartCmd();
    return true;
}

void CmdExecuterAffect::StopCmdTry(int indexRunners) {
    // A copy, since the erase below destroys the list's own entry before it is appended to idlers.
    engine::Ref<CmdAffect> cmd = runers[static_cast<std::size_t>(indexRunners)];
    if (cmd) cmd->StopCmd();
    runers.erase(runers.begin() + indexRunners);
    if (cmd) idlers.push_back(cmd);
}

void CmdExecuterAffect::UpdateCmd() {
    // A command destroyed without leaving (its component removed directly) is forgotten.
    std::erase_if(idlers, [](const engine::Ref<CmdAffect>& c) { return !c; });
    std::erase_if(runers, [](const engine::Ref<CmdAffect>& c) { return !c; });
    // With idlers A, B, C and R running, C displacing R leaves A, B, R; the scan goes on at B and
    // does not revisit R.
    for (int index = static_cast<int>(idlers.size()) - 1; index >= 0; --index) {
        // A start or a stop never moves the commands below `index`.
        if (index < static_cast<int>(idlers.size())) StartCmdTry(index);
    }
}

int CmdExecuterAffect::GetIndexInIdle(const CmdAffect& cmd) const {
    return IndexOf(idlers, cmd);
}

int CmdExecuterAffect::GetRunIndex(const CmdAffect& cmd) const {
    return IndexOf(runers, cmd);
}

bool CmdExecuterAffect::CanStartCmdAndConflictCmd(int indexIdle, std::vector<int>& conflictCmds) {
    CmdAffect* candidate = idlers[static_cast<std::size_t>(indexIdle)].Get();
    if (!candidate) return false;
    GetConfilctCmds(*candidate, conflictCmds);
    const std::int32_t priority = candidate->Priority();
    // With nothing running this is true, so even priority 0 may start. On a tie the running
    // command stays: 2000 displaces 1, but 1 does not displace 1.
    return std::all_of(conflictCmds.begin(), conflictCmds.end(), [&](int i) {
        CmdAffect* running = runers[static_cast<std::size_t>(i)].Get();
        return !running || running->Priority() < priority;
    });
}

void CmdExecuterAffect::GetConfilctCmds(const CmdAffect& source, std::vector<int>& cmds) const {
    for (std::size_t i = 0; i < runers.size(); ++i) {
        const CmdAffect* running = runers[i].Get();
        if (running && CmdConfilctMatrix::GetRelation(running->TypeName(), source.TypeName()) != 0) {
            cmds.push_back(static_cast<int>(i));
        }
    }
}

}  // namespace GS2
