#include "WindowSize.h"

#include <fmt/format.h>

#include <charconv>

namespace {
bool ParseSide(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string_view what, std::string* error) {
    const auto x = text.find('x');
    WindowSize size;
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), size.width) ||
        !ParseSide(text.substr(x + 1), size.height)) {
        if (error) *error = fmt::format("{}: '{}' is not WxH (e.g. 540x960)", what, text);
        return std::nullopt;
    }
    if (size.width < kMinWindowSide || size.height < kMinWindowSide || size.width > kMaxWindowSide ||
        size.height > kMaxWindowSide) {
        if (error)
            *error = fmt::format("{}: '{}' is out of range: width and height are from {} to {} pixels", what,
                                 text, kMinWindowSide, kMaxWindowSide);
        return std::nullopt;
    }
    return size;
}
