#pragma once
#include "framework/input/IIOInputExecutor.h"

namespace NorkCore {

class IGestureHandler;

/// An executor that turns touches into `IGestureHandler` calls.
class IGestureExecutor : public virtual IIOInputExecutor {
public:
    /// The handler that receives the calls (may be null: nothing is delivered).
    virtual void UpdateGestureHandler(IGestureHandler* handler) = 0;
};

}  // namespace NorkCore
