/*
 * Loads a row by position from cells 1 to 3, keeping fractions only in speed_value.
 */
#include "tables/snake_skill_speedModel.h"

namespace Tables {

void snake_skill_speedModel::initModel(ModelCells c) {
    speed_level = ReadInt(c, 1, "speed_level");
    speed_value = ReadFloat(c, 2, "speed_value");
    speed_money = ReadInt(c, 3, "speed_money");
}

}  // namespace Tables
