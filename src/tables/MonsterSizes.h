#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Tables {

/// The monster size words, smallest first: the wave tables' `enemySize` and the last part of a
/// monster template's name `monster_<type>_<size>`. A splitting monster leaves two of the size
/// before its own. The data generators (tools/tablegen, tools/levelgen) read this line too.
inline constexpr std::array<std::string_view, 4> kMonsterSizes{"small", "middle", "big", "huge"};

/// The size a monster of `size` splits into; nothing for the smallest size or an unknown word.
inline std::optional<std::string> SmallerSize(std::string_view size) {
    for (std::size_t i = 1; i < kMonsterSizes.size(); ++i) {
        if (kMonsterSizes[i] == size) return std::string(kMonsterSizes[i - 1]);
    }
    return std::nullopt;
}

}  // namespace Tables
