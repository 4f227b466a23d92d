/*
 * Loads a row by position, so cells 1 to 3 must stay in level, value, price order.
 */
#include "tables/snake_skill_daily_moneyModel.h"

namespace Tables {

void snake_skill_daily_moneyModel::initModel(ModelCells c) {
    daily_money_level = ReadInt(c, 1, "daily_money_level");
    daily_money_value = ReadInt(c, 2, "daily_money_value");
    daily_money_money = ReadInt(c, 3, "daily_money_money");
}

}  // namespace Tables
