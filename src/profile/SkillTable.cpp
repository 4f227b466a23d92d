/*
 * Gives the six skill tables one common shape. Row picks the model type and its two columns for a
 * skill, and the Read template fetches the row and converts it to a SkillRow. Row and RowCount
 * both take the table from TableName, so a skill's rows and its row count come from the same
 * table.
 */
#include "profile/SkillTable.h"

#include "tables/ModelManager.h"
#include "tables/snake_skill_apModel.h"
#include "tables/snake_skill_daily_moneyModel.h"
#include "tables/snake_skill_hpModel.h"
#include "tables/snake_skill_money_rangeModel.h"
#include "tables/snake_skill_speedModel.h"
#include "tables/snake_skill_tail_speedModel.h"

namespace {

// The member pointers let one body serve models whose columns have different names and types;
// Model is deduced from them. The price is cast to int, which drops any fraction.
template <typename Model, typename V, typename P>
std::optional<SkillRow> Read(const char* table, int level, V Model::*value, P Model::*price) {
    const Model* row = Tables::ModelManager::Instance().getModel<Model>(table, level);
    // A level without a row is an ordinary result, not logged here, so callers must test the
    // optional before using it.
    if (!row) return std::nullopt;
    return SkillRow{static_cast<double>(row->*value), static_cast<int>(row->*price)};
}

}  // namespace

const char* SkillTable::TableName(Skill skill) {
    switch (skill) {
        case Skill::hp:
            return "snake_skill_hp";
        case Skill::ap:
            return "snake_skill_ap";
        case Skill::speed:
            return "snake_skill_speed";
        case Skill::tailspeed:
            return "snake_skill_tail_speed";
        case Skill::rangevalue:
            return "snake_skill_money_range";
        case Skill::dailymoney:
            return "snake_skill_daily_money";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers that
    // check enum switches point out a newly added skill.
    return "";
}

// These texts are event data, not labels for the player, so they must not be translated; a changed
// text would count as a different name.
const char* SkillTable::AnalyticsName(Skill skill) {
    switch (skill) {
        case Skill::hp:
            return "血量等级";
        case Skill::ap:
            return "攻击力等级";
        case Skill::speed:
            return "速度等级";
        case Skill::tailspeed:
            return "尾巴速度等级";
        case Skill::rangevalue:
            return "金币范围等级";
        case Skill::dailymoney:
            return "每日收益等级";
    }
    return "";
}

std::optional<SkillRow> SkillTable::Row(Skill skill, int level) {
    using namespace Tables;
    // The name comes from TableName while the model type comes from the case below, so a new skill
    // needs matching entries in both switches.
    const char* table = TableName(skill);
    switch (skill) {
        case Skill::hp:
            return Read(table, level, &snake_skill_hpModel::hp_value, &snake_skill_hpModel::hp_money);
        case Skill::ap:
            return Read(table, level, &snake_skill_apModel::ap_value, &snake_skill_apModel::ap_money);
        case Skill::speed:
            return Read(table, level, &snake_skill_speedModel::speed_value,
                        &snake_skill_speedModel::speed_money);
        case Skill::tailspeed:
            return Read(table, level, &snake_skill_tail_speedModel::tail_speed_value,
                        &snake_skill_tail_speedModel::tail_speed_money);
        case Skill::rangevalue:
            return Read(table, level, &snake_skill_money_rangeModel::money_range_value,
                        &snake_skill_money_rangeModel::money_range_money);
        case Skill::dailymoney:
            return Read(table, level, &snake_skill_daily_moneyModel::daily_money_value,
                        &snake_skill_daily_moneyModel::daily_money_money);
    }
    return std::nullopt;
}

int SkillTable::RowCount(Skill skill) {
    // Only the number of rows matters here, so BaseModel serves for every skill and no switch over
    // model types is needed.
    return static_cast<int>(
        Tables::ModelManager::Instance().getModels<Tables::BaseModel>(TableName(skill)).size());
}
