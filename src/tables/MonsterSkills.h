#pragma once
#include <array>
#include <string_view>

namespace Tables {

/// The monster skill words, by skill number: a template's `MonsterSkill` names one as `skill`
/// (the word or its number). "none" is no skill; every other word has the skill component
/// registered for it (`RegisterSkillComponents`). The data generators read this line too.
inline constexpr std::array<std::string_view, 4> kMonsterSkills{"none", "bomb", "speed", "split"};

}  // namespace Tables
