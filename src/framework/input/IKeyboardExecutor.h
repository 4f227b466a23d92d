#pragma once
#include "framework/input/IIOInputExecutor.h"

namespace NorkCore {

class IkeyboardHandler;

/// An executor that turns key events into `IkeyboardHandler` calls.
class IKeyboardExecutor : public virtual IIOInputExecutor {
public:
    /// The handler that receives the calls (may be null: nothing is delivered).
    virtual void UpdateKeyboardHandler(IkeyboardHandler* handler) = 0;
};

}  // namespace NorkCore
