#pragma once
#include <optional>
#include <string>
#include <string_view>

/// A window size in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The smallest and largest side `--size` and the script's `window` action take.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

/// Reads "WxH" with both sides within the limits; otherwise the reason, naming `what`.
std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string_view what, std::string* error);
