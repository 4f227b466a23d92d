/*
 * Translates between layer names and indices through one fixed table in which an entry's position
 * is its layer number. Name lookups scan the table in order, index lookups read it directly, and
 * mask building sends each name through the same scan before setting its bit. Unmatched input
 * gives -1, an empty text or no bit rather than an error.
 */
#include "engine/scene/LayerMask.h"

#include <array>

namespace engine {
namespace {
// Positions must agree with the constants in LayerMask: "Wall" sits at 8, "Floor" at 10. Inserting
// or removing an entry would renumber the names after it.
constexpr std::array<std::string_view, 32> kNames = {"Default",
                                                     "TransparentFX",
                                                     "Ignore Raycast",
                                                     "",
                                                     "Water",
                                                     "UI",
                                                     "",
                                                     "",
                                                     "Wall",
                                                     "GroundElement",
                                                     "Floor",
                                                     "Snake",
                                                     "Effect",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""};
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // Tested before the cast below, which would turn a negative index into a huge unsigned one.
    if (layer < 0 || layer >= 32) return {};
    return std::string(kNames[static_cast<std::size_t>(layer)]);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Wall" and "Floor" give 1u << 8 | 1u << 10 = 0x500. A repeated name sets the same bit
        // again, and -1 must not reach the shift.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
