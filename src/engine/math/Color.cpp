/*
 * Converts colours to and from hex text and compares them with a tolerance. Text holds 8 bits per
 * channel, so a round trip is approximate: 0.5 is written as 80 and read back as 128/255, about
 * 0.502.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    // Checking every digit first means the helpers below never meet the -1 of HexDigit.
    for (char c : text) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    auto pair = [&](std::size_t i) { return (HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit: 8 becomes 136, which is hex 88.
    auto single = [&](std::size_t i) { return HexDigit(text[i]) * 17 / 255.0f; };
    switch (text.size()) {
        case 3:
            return Color{single(0), single(1), single(2), 1.0f};
        case 4:
            return Color{single(0), single(1), single(2), single(3)};
        case 6:
            return Color{pair(0), pair(2), pair(4), 1.0f};
        case 8:
            return Color{pair(0), pair(2), pair(4), pair(6)};
        default:
            return std::nullopt;
    }
}

std::string Color::ToHtml() const {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    // Alpha is compared after rounding, so 0.999 also counts as opaque and gives the short form.
    if (byte(a) == 255) return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

// Being approximate, this equality is not transitive, so it does not suit hashing.
bool Color::operator==(const Color& o) const {
    return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f && std::fabs(b - o.b) < 1e-4f &&
           std::fabs(a - o.a) < 1e-4f;
}

}  // namespace engine
