/*
 * Picks a target near the unit and steers the move buff towards it, or away from it when escaping.
 * Priority, CanStartCmd and Step share TargetCmd, which keeps or replaces the remembered target,
 * so merely asking for the priority can select one. Starting subscribes to the unit's fixed step
 * and the hub's bite event. Bites, disabling and destruction all end the chase through
 * StopThroughExecuter.
 */
#include "units/TrackTargetCmd.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterAffect.h"
#include "units/TrackTargetCD.h"
#include "units/Unit.h"

void TrackTargetCmd::InitialCmdAfter() {
    if (auto* cd = dynamic_cast<TrackTargetCD*>(selfCData.Get())) {
        radius = cd->radius;
        radiusOut = cd->radiusOut;
        isEscape = cd->isEscape;
        moveSpeed = cd->moveSpeed;
        idleTime = cd->idleTime;
    }
    // With idleTime 5 at time 12 this stores 7, so IdleFor gives 5 and the wait already counts as
    // over.
    idleStartTime = Now() - idleTime;
}

engine::GameObject* TrackTargetCmd::TargetCmd() {
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    const engine::Vector3 position = transform().position();
    if (engine::GameObject* current = _target.Get()) {
        // The wider outer radius keeps the target from flickering: with radius 10 and radiusOut
        // 20, a target at 15 is kept but would not be newly picked.
        if (tools.IsLifeUnit(current) &&
            engine::Vector3::Distance(current->transform().position(), position) <= radiusOut) {
            return current;
        }
        _target = nullptr;
    }
    _candidates.clear();
    tools.GetUnit(position, radius, 0, _candidates);
    if (_candidates.empty() || !_candidates.front()) return nullptr;
    engine::GameObject* found = _candidates.front();
    // Checked again here because a radius configured larger than radiusOut could offer a target
    // that the next call would drop.
    if (engine::Vector3::Distance(found->transform().position(), position) > radiusOut ||
        tools.IsSnakeFolding()) {
        return nullptr;
    }
    _target = found;
    return found;
}

std::int32_t TrackTargetCmd::Priority() {
    // Only an idle tracker waits out `idleTime`; a running one keeps its claim while it has a target.
    if (StateRun() == GS2::RunState::Idle && IdleFor() < idleTime) return 0;
    return TargetCmd() ? 1100 : 0;
}

bool TrackTargetCmd::CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) {
    GS2::CmdExecuterAffect* executer = executerAff.Get();
    // The wait is tested before TargetCmd, so no target is looked up during the cooldown.
    return executer && IdleFor() >= idleTime && TargetCmd() &&
           executer->CanStartCmdAndConflictCmd(indexIdle, conflictCmds);
}

void TrackTargetCmd::StartCmd() {
    engine::Log::Info("#追踪#启动追踪模式");
    SetState(GS2::RunState::Running);
    idleStartTime = Now();
    TakeMoveBuff();
    Unhook();
    if (Unit* owner = unit.Get()) {
        _hooks += owner->FixedStepAction.Connect({this, &TrackTargetCmd::Step});
    }
    // This event comes from the shared hub, not from the unit, so Unhook must end it too or a
    // stopped chase would still hear bites.
    _hooks += BattleToolsIOC::Instance().BiteOne.Connect({this, &TrackTargetCmd::OnBiteOne});
}

void TrackTargetCmd::StopCmd() {
    Unhook();
    SetState(GS2::RunState::Idle);
    // Restarts the cooldown, which both Priority and CanStartCmd measure from this moment.
    idleStartTime = Now();
    DropMoveBuff();
}

void TrackTargetCmd::Unhook() {
    _hooks.DisconnectAll();
}

void TrackTargetCmd::StopThroughExecuter() {
    if (StateRun() != GS2::RunState::Running) return;
    // The executor goes first so that it can take part in the stop; the state check afterwards
    // keeps StopCmd from running twice.
    if (GS2::CmdExecuterAffect* executer = executerAff.Get()) executer->StopCmd(*this);
    // Without an executor (or one that lost track of it) the command still stops.
    if (StateRun() == GS2::RunState::Running) StopCmd();
}

void TrackTargetCmd::OnDisable() {
    StopThroughExecuter();
}

void TrackTargetCmd::OnDestroy() {
    StopThroughExecuter();
}

void TrackTargetCmd::Step() {
    CmdMoveBuffAffect* buff = moveCmd.Get();
    if (StateRun() != GS2::RunState::Running || !buff) return;
    engine::GameObject* target = TargetCmd();
    // While the snake folds the target is forgotten; this step still steers towards it.
    if (BattleToolsIOC::Instance().IsSnakeFolding()) _target = nullptr;
    if (!target) return;
    engine::Vector3 d = target->transform().position() - transform().position();
    // Height differences are removed before normalizing, so they do not slow the horizontal chase.
    d.y = 0;
    if (isEscape) d = -d;
    buff->SetSpeed(d.normalized() * moveSpeed);
}

void TrackTargetCmd::OnBiteOne(engine::GameObject* biter, engine::GameObject*) {
    if (!biter) {
        engine::Log::Info("BitOne  的目标是null");
        return;
    }
    Unit* owner = unit.Get();
    if (!owner) {
        engine::Log::Info("bit one 的自身是 null");
        return;
    }
    // The hub reports bites by other units as well; only a bite by this command's own unit ends
    // the chase.
    if (biter == &owner->gameObject()) StopThroughExecuter();
}
