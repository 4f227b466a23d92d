#pragma once
#include <array>
#include <cstddef>
#include <string_view>

/// The skills whose levels the profile keeps and caps, in the profile's field order.
enum class Skill { ap, dailymoney, hp, rangevalue, speed, tailspeed };

/// Number of capped skills.
inline constexpr std::size_t kSkillCount = 6;

/// The profile key of a skill's level.
constexpr std::string_view SkillKey(Skill skill) {
    constexpr std::array<std::string_view, kSkillCount> keys = {"ap",         "dailymoney", "hp",
                                                                "rangevalue", "speed",      "tailspeed"};
    return keys[static_cast<std::size_t>(skill)];
}

/// The bounds the profile takes from the data tables and configuration records: the row count of
/// table "Level", the level column of each skill table's last row, and `vigorNumMax` of
/// `AccordTimeConfig`. The game fills it from the loaded tables before `PlayerManager::Init`.
struct ProfileLimits {
    /// Number of levels (rows of table "Level").
    int maxLevel = 200;
    /// Highest energy the profile can hold.
    int vigorNumMax = 500;
    /// Highest level of each skill, indexed by Skill.
    std::array<int, kSkillCount> skillMaxLevel = {50, 50, 50, 50, 50, 50};

    int SkillCap(Skill skill) const { return skillMaxLevel[static_cast<std::size_t>(skill)]; }
};
