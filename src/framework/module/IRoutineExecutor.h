#pragma once
#include "engine/routines/Routine.h"

namespace NorkCore {

/// Runs time-sliced routines for objects that are not components themselves.
class IRoutineExecutor {
public:
    virtual ~IRoutineExecutor() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(const engine::RoutineHandle& handle) = 0;
};

}  // namespace NorkCore
