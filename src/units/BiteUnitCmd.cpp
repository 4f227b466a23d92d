/*
 * Turns battle-wide bite notices into a priority for one unit. The notices only flip isBite; the
 * executor reads the new priority on a later scan and does the starting. When the bite ends the
 * command keeps running at 0 until a command with a higher priority displaces it.
 */
#include "units/BiteUnitCmd.h"

#include "engine/scene/GameObject.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterAffect.h"
#include "units/MoveBuffCmd.h"

void BiteUnitCmd::InitialCmdAfter() {
    // Repeated set-up must not subscribe twice.
    if (_hooks.Count() > 0) return;
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    _hooks += tools.BiteOne.Connect({this, &BiteUnitCmd::OnBiteOne});
    _hooks += tools.OpenMouth.Connect({this, &BiteUnitCmd::OnOpenMouth});
}

void BiteUnitCmd::ReturnCmd() {
    _hooks.DisconnectAll();
}

bool BiteUnitCmd::CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) {
    GS2::CmdExecuterAffect* executer = executerAff.Get();
    return executer && executer->CanStartCmdAndConflictCmd(indexIdle, conflictCmds);
}

void BiteUnitCmd::StartCmd() {
    SetState(GS2::RunState::Running);
    idleStartTime = MoveBuffCmd::Now();
}

void BiteUnitCmd::StopCmd() {
    SetState(GS2::RunState::Idle);
    idleStartTime = MoveBuffCmd::Now();
}

void BiteUnitCmd::OnBiteOne(engine::GameObject* biter, engine::GameObject*) {
    // The hub reports every biter, so notices about other objects are ignored.
    if (biter && biter == &gameObject()) isBite = true;
}

void BiteUnitCmd::OnOpenMouth(engine::GameObject* biter) {
    if (biter && biter == &gameObject()) isBite = false;
}
