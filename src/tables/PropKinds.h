#pragma once
#include <array>
#include <string_view>

namespace Tables {

/// One kind of power-up. The game goes by `word` (the "propitem" row's `proptype`; the row id is
/// the kind's place in `kPropKinds`); the other columns are read by the data generators only.
struct PropKind {
    std::string_view word;
    /// The "propitem" row's effect value and seconds (tools/tablegen).
    float value;
    float seconds;
    /// The pick-up's glow and the prop list icon's colour (tools/levelgen).
    std::string_view glow;
    std::string_view icon;
};

/// The prop kinds by prop id. Each needs what its pick-up starts registered for its word
/// (`RegisterPropComponents`); the generators read these rows for the "propitem" table, the
/// pick-up templates and the icons.
inline constexpr std::array kPropKinds{
    PropKind{"speed", 12.0f, 8.0f, "#FFD000", "#FFC800"},
    PropKind{"mosterspeed", 0.6f, 10.0f, "#3F7BFF", "#3F7BFF"},
    PropKind{"ap", 2.0f, 10.0f, "#FF3B30", "#FF3B30"},
    PropKind{"tailspeed", 40.0f, 10.0f, "#3FE05A", "#3FE05A"},
    PropKind{"range", 8.0f, 12.0f, "#C04AFF", "#C04AFF"},
    PropKind{"invincible", 1.0f, 6.0f, "#FFFFFF", "#FFE26A"},
};

/// The prop id of kind `word`, or -1.
inline constexpr int PropKindId(std::string_view word) {
    for (std::size_t i = 0; i < kPropKinds.size(); ++i) {
        if (kPropKinds[i].word == word) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Tables
