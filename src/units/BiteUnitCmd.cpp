#include "units/BiteUnitCmd.h"

#include "engine/scene/GameObject.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterAffect.h"
#include "units/MoveBuffCmd.h"

void BiteUnitCmd::InitialCmdAfter() {
    if (_listening) return;
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    tools.BiteOne.Add({this, &BiteUnitCmd::OnBiteOne});
    tools.OpenMouth.Add({this, &BiteUnitCmd::OnOpenMouth});
    _listening = true;
}

void BiteUnitCmd::ReturnCmd() {
    if (!_listening) return;
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    tools.BiteOne.Remove({this, &BiteUnitCmd::OnBiteOne});
    tools.OpenMouth.Remove({this, &BiteUnitCmd::OnOpenMouth});
    _listening = false;
}

void BiteUnitCmd::OnDestroy() {
    ReturnCmd();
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
    if (biter && biter == &gameObject()) isBite = true;
}

void BiteUnitCmd::OnOpenMouth(engine::GameObject* biter) {
    if (biter && biter == &gameObject()) isBite = false;
}
