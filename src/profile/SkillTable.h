#pragma once
#include <optional>

#include "profile/ProfileLimits.h"

/// One level of a skill as its table gives it: the effect at that level and the price of the next.
struct SkillRow {
    double value = 0;
    int price = 0;
};

/// Reads the six skill tables by skill, so the shops treat every skill alike.
class SkillTable {
public:
    /// Row `level` of the skill's table; none when the table has no such row.
    static std::optional<SkillRow> Row(Skill skill, int level);
    /// Number of rows of the skill's table (the skill's last level).
    static int RowCount(Skill skill);
    /// The table's resource name ("snake_skill_hp", ...).
    static const char* TableName(Skill skill);
    /// The skill's name in analytics events ("血量等级", ...).
    static const char* AnalyticsName(Skill skill);
};
