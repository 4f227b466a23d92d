/*
 * Maps SDL key codes, controller buttons and typed names onto one canonical spelling per key, so
 * that a pressed key and a key named in a script can be compared as plain strings. Letters, digits
 * and function keys are computed by arithmetic; the rest come from linear scans over constant
 * tables. Typed text is lowered before matching, so case does not matter. Nothing here keeps
 * mutable state.
 */
#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

struct Named {
    SDL_Keycode code;
    std::string_view name;
};

constexpr std::array<Named, 25> kSpecial{{
    {SDLK_SPACE, "Space"},
    {SDLK_RETURN, "Return"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_DELETE, "Delete"},
    {SDLK_UP, "UpArrow"},
    {SDLK_DOWN, "DownArrow"},
    {SDLK_LEFT, "LeftArrow"},
    {SDLK_RIGHT, "RightArrow"},
    {SDLK_LSHIFT, "LeftShift"},
    {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"},
    {SDLK_RCTRL, "RightControl"},
    {SDLK_LALT, "LeftAlt"},
    {SDLK_RALT, "RightAlt"},
    {SDLK_LGUI, "LeftCommand"},
    {SDLK_RGUI, "RightCommand"},
    {SDLK_KP_ENTER, "KeypadEnter"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_INSERT, "Insert"},
    {SDLK_PAUSE, "Pause"},
}};

// Other spellings people type in scripts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kAliases{{
    {"esc", "Escape"},
    {"enter", "Return"},
    {"up", "UpArrow"},
    {"down", "DownArrow"},
    {"left", "LeftArrow"},
    {"right", "RightArrow"},
    {"shift", "LeftShift"},
    {"ctrl", "LeftControl"},
    {"control", "LeftControl"},
    {"alt", "LeftAlt"},
    {"cmd", "LeftCommand"},
    {"backspace", "Backspace"},
}};

struct PadButton {
    SDL_GameControllerButton button;
    std::string_view name;
    std::string_view scriptName;  // without the "Pad" prefix, as a script writes it
    // Empty when there is no second spelling. Like scriptName it must be lower case, because it is
    // compared with lowered input as it stands.
    std::string_view alias;
};

constexpr std::array<PadButton, 12> kPad{{
    {SDL_CONTROLLER_BUTTON_A, "PadA", "a", ""},
    {SDL_CONTROLLER_BUTTON_B, "PadB", "b", ""},
    {SDL_CONTROLLER_BUTTON_X, "PadX", "x", ""},
    {SDL_CONTROLLER_BUTTON_Y, "PadY", "y", ""},
    {SDL_CONTROLLER_BUTTON_BACK, "PadBack", "back", "select"},
    {SDL_CONTROLLER_BUTTON_START, "PadStart", "start", ""},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder", "leftshoulder", "lb"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder", "rightshoulder", "rb"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp", "up", "dpup"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDown", "down", "dpdown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadLeft", "left", "dpleft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadRight", "right", "dpright"},
}};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string KeyNames::FromSdl(int code) {
    if (code == 0) return {};
    // SDL letter codes run without gaps, so the offset from SDLK_a picks the capital: SDLK_w is 22
    // past it and gives "W".
    if (code >= SDLK_a && code <= SDLK_z) return std::string(1, static_cast<char>('A' + (code - SDLK_a)));
    if (code >= SDLK_0 && code <= SDLK_9)
        return "Alpha" + std::string(1, static_cast<char>('0' + (code - SDLK_0)));
    // The offset counts from zero, hence the + 1: SDLK_F5 is 4 past SDLK_F1 and gives "F5".
    if (code >= SDLK_F1 && code <= SDLK_F12) return "F" + std::to_string(code - SDLK_F1 + 1);
    for (const auto& n : kSpecial) {
        if (n.code == code) return std::string(n.name);
    }
    // SDL returns an empty string for a key it has no name for; the number then keeps the result
    // distinct and non-empty.
    const char* sdl = SDL_GetKeyName(code);
    return sdl && *sdl ? std::string(sdl) : "Key" + std::to_string(code);
}

std::string KeyNames::Canonical(std::string_view name) {
    if (name.empty()) return {};
    const std::string low = Lower(name);
    // A single letter means the keyboard key here: "a" gives "A", whereas ControllerButton reads
    // the same text as "PadA".
    if (low.size() == 1 && std::isalpha(static_cast<unsigned char>(low[0]))) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(low[0]))));
    }
    if (low.size() == 1 && std::isdigit(static_cast<unsigned char>(low[0]))) return "Alpha" + low;
    if (low.size() == 6 && low.rfind("alpha", 0) == 0 && std::isdigit(static_cast<unsigned char>(low[5]))) {
        return "Alpha" + low.substr(5);
    }
    // At most two digits reach stoi, so it cannot overflow. "f05" gives "F5", while "f0" and "f13"
    // fail the range test and go on to the tables.
    if (low.size() >= 2 && low.size() <= 3 && low[0] == 'f' &&
        std::all_of(low.begin() + 1, low.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        const int n = std::stoi(low.substr(1));
        if (n >= 1 && n <= 12) return "F" + std::to_string(n);
    }
    for (const auto& n : kSpecial) {
        if (Lower(n.name) == low) return std::string(n.name);
    }
    // Aliases hold bare directions, so "up" is the arrow key here; a pad button needs its full
    // name, such as "padup".
    for (const auto& [alias, canonical] : kAliases) {
        if (alias == low) return std::string(canonical);
    }
    for (const auto& b : kPad) {
        if (Lower(b.name) == low) return std::string(b.name);
    }
    return {};
}

std::string KeyNames::FromSdlControllerButton(int button) {
    for (const auto& b : kPad) {
        if (b.button == button) return std::string(b.name);
    }
    return {};
}

std::string KeyNames::ControllerButton(std::string_view name) {
    const std::string low = Lower(name);
    for (const auto& b : kPad) {
        // The test for an empty alias matters: without it an empty name would equal the blank
        // alias of the first row and return "PadA".
        if (low == b.scriptName || (!b.alias.empty() && low == b.alias) || low == Lower(b.name))
            return std::string(b.name);
    }
    return {};
}

}  // namespace engine
