/*
 * Runs a patrol between StartCmd and StopCmd. Starting takes the move buff and subscribes to the
 * unit's fixed step and collisions; from then on the buff's speed is the patrol's only memory of
 * its heading. Step feeds that heading through Steer, and Bounce mirrors it.
 */
#include "units/PatrolCmd.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "units/CmdExecuterAffect.h"
#include "units/Unit.h"

std::int32_t PatrolCmd::Priority() {
    if (StateRun() == GS2::RunState::Running) return 500;
    // With idleTime 5, a patrol idle for 4 seconds asks 500 and one idle for 6 asks 1000, which
    // beats a running patrol's 500.
    return IdleFor() > idleTime ? 1000 : 500;
}

bool PatrolCmd::CanStartCmd(int indexIdle, std::vector<int>& conflictCmds) {
    GS2::CmdExecuterAffect* executer = executerAff.Get();
    return executer && executer->CanStartCmdAndConflictCmd(indexIdle, conflictCmds);
}

void PatrolCmd::StartCmd() {
    SetState(GS2::RunState::Running);
    idleStartTime = Now();
    TakeMoveBuff();
    Unhook();
    if (Unit* owner = unit.Get()) {
        _hooks += owner->FixedStepAction.Connect({this, &PatrolCmd::Step});
        _hooks += owner->CollisionEnterAction.Connect({this, &PatrolCmd::Bounce});
    }
}

void PatrolCmd::StopCmd() {
    Unhook();
    SetState(GS2::RunState::Idle);
    idleStartTime = Now();
    DropMoveBuff();
}

void PatrolCmd::Unhook() {
    _hooks.DisconnectAll();
}

void PatrolCmd::Step() {
    // A stop earlier in this step leaves this call in the event's snapshot.
    CmdMoveBuffAffect* buff = moveCmd.Get();
    if (StateRun() != GS2::RunState::Running || !buff) return;
    engine::Vector3 d = buff->Speed().normalized();
    // A fresh or stopped buff has no heading, so the unit sets off the way it faces.
    if (d == engine::Vector3::zero()) d = transform().forward();
    buff->SetSpeed(Steer(d));
}

void PatrolCmd::Bounce(const engine::Collision& collision) {
    CmdMoveBuffAffect* buff = moveCmd.Get();
    if (StateRun() != GS2::RunState::Running || !buff || collision.contacts.empty()) return;
    const engine::Vector3 old = buff->Speed();
    // A speed of (3, 0, 4) against a normal of (-1, 0, 0) becomes (-3, 0, 4), still of length 5.
    engine::Vector3 mirrored = engine::Vector3::Reflect(old.normalized(), collision.contacts.front().normal);
    mirrored.y = 0;
    buff->SetSpeed(mirrored * old.magnitude());
}
