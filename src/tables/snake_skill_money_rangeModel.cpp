/*
 * Loads a row by position from cells 1 to 3; the middle one is a float, the others integers.
 */
#include "tables/snake_skill_money_rangeModel.h"

namespace Tables {

void snake_skill_money_rangeModel::initModel(ModelCells c) {
    money_range_level = ReadInt(c, 1, "money_range_level");
    money_range_value = ReadFloat(c, 2, "money_range_value");
    money_range_money = ReadInt(c, 3, "money_range_money");
}

}  // namespace Tables
