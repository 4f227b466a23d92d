/*
 * Copies its settings from the configuration, or keeps defaults when there is none, and steers by
 * rotating the heading a little each step.
 */
#include "units/CirclePatrolCmd.h"

#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "units/CirclePatrolCD.h"

void CirclePatrolCmd::InitialCmdAfter() {
    idleStartTime = Now();
    idleTime = 3.5f;
    if (auto* cd = dynamic_cast<CirclePatrolCD*>(selfCData.Get())) {
        moveSpeed = cd->moveSpeed;
        angleSpeed = cd->angleSpeed;
        idleTime = cd->idleTime;
    }
}

engine::Vector3 CirclePatrolCmd::Steer(engine::Vector3 d) {
    // At 80 degrees per second, a 0.02 s step turns the velocity by 1.6 degrees.
    engine::Vector3 v = engine::Quaternion::Euler(angleSpeed * engine::Time::deltaTime()) * (d * moveSpeed);
    v.y = 0;
    return v;
}
