/*
 * Supplies the straight-line steering for the patrol: the heading's x and z are scaled by the
 * configured speed and y is dropped.
 */
#include "units/LinePatrolCmd.h"

#include "engine/log/Log.h"
#include "units/LinePatrolCD.h"

void LinePatrolCmd::InitialCmdAfter() {
    idleStartTime = Now();
    if (auto* cd = dynamic_cast<LinePatrolCD*>(selfCData.Get())) speedMage = cd->speed;
}

void LinePatrolCmd::StartCmd() {
    engine::Log::Info("启动直线巡逻模式");
    PatrolCmd::StartCmd();
}

engine::Vector3 LinePatrolCmd::Steer(engine::Vector3 d) {
    return {d.x * speedMage, 0, d.z * speedMage};
}
