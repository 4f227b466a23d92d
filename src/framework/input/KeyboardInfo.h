#pragma once
#include <string>
#include <vector>

namespace NorkCore {

/// The keyboard as the keyboard handlers see it: the last key pressed and released, the modifier
/// flags of the current event and the keys held.
struct KeyboardInfo {
    std::string DownKey;
    std::string UpKey;
    bool IsShiftDown = false;
    bool IsCtrlDown = false;
    bool IsAltDown = false;
    bool IsCommand = false;
    std::vector<std::string> DownList;

    /// Any of the four modifier flags is set.
    bool GetIsModifier() const { return IsShiftDown || IsCtrlDown || IsAltDown || IsCommand; }
};

}  // namespace NorkCore
