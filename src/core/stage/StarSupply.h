#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Template;
}

/// Counts of the stars that templates hold, shared by the data check and the running stage.
namespace StarSupply {

/// Finds a monster template by its name ("monster_<type>_<size>"); null when there is none.
using MonsterLookup = std::function<std::shared_ptr<const engine::Template>(const std::string&)>;

/// The stars a template's AwardStar scatters (0 without one).
int AwardStarCount(const engine::Template& t);

/// The skill word of a template's MonsterSkill entry (a word of `Tables::kMonsterSkills`; a number
/// reads as the word at its place; anything else as "?" and what was written).
std::string SkillWord(const engine::Template& t);

/// The stars a monster of template `name` scatters in the end: its own, or for a splitter those
/// of the two smaller pieces it leaves. A missing template counts 0.
int MonsterStars(const std::string& name, const MonsterLookup& find);

}  // namespace StarSupply
