#pragma once
#include "framework/input/KeyboardInfo.h"

namespace NorkCore {

/// Receiver of the keyboard executor's calls (implemented by the application).
class IkeyboardHandler {
public:
    virtual ~IkeyboardHandler() = default;
    virtual void OnKeyDown(const KeyboardInfo& keyInfo) = 0;
    virtual void OnKeyUp(const KeyboardInfo& keyInfo) = 0;
    virtual void OnKeyHeld(const KeyboardInfo& keyInfo) = 0;
};

}  // namespace NorkCore
