#pragma once
#include <array>
#include <string_view>

namespace Tables {

/// The monster type words: the wave tables' `enemtType` and the middle of a monster template's
/// name `monster_<type>_<size>`, one template per type and size (tools/levelgen makes them; a
/// type's skill is in its templates). The data generators read this line too.
inline constexpr std::array<std::string_view, 4> kMonsterTypes{"germ", "sticky", "bomber", "splitter"};

}  // namespace Tables
