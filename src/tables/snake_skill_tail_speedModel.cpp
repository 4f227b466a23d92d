/*
 * Loads a row by position from cells 1 to 3, where only the middle value may be fractional.
 */
#include "tables/snake_skill_tail_speedModel.h"

namespace Tables {

void snake_skill_tail_speedModel::initModel(ModelCells c) {
    tail_speed_level = ReadInt(c, 1, "tail_speed_level");
    tail_speed_value = ReadFloat(c, 2, "tail_speed_value");
    tail_speed_money = ReadInt(c, 3, "tail_speed_money");
}

}  // namespace Tables
