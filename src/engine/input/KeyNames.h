#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Canonical key names shared by the keyboard, the headless script and the keyboard handlers:
/// letters "A".."Z", digits "Alpha0".."Alpha9", "F1".."F12", "Space", "Return", "Escape",
/// "Backspace", "Tab", "Delete", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift",
/// "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "LeftCommand",
/// "RightCommand", and the SDL name for anything else. Game-controller buttons count as keys too:
/// "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder",
/// "PadUp", "PadDown", "PadLeft", "PadRight".
struct KeyNames {
    /// The canonical name of an SDL key code (0 gives "").
    static std::string FromSdl(int sdlKeycode);
    /// The canonical spelling of a name typed by a person ("esc", "ENTER", "w", "left" ...), or ""
    /// when it names no key.
    static std::string Canonical(std::string_view name);
    /// The key name of an SDL game-controller button ("" for buttons the game does not use).
    static std::string FromSdlControllerButton(int button);
    /// The key name of a controller button as a script names it ("a", "start", "dpup", "up" ...),
    /// or "" when it names no button.
    static std::string ControllerButton(std::string_view name);
};

}  // namespace engine
