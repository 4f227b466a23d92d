/*
 * Loads a row by position, with cells 1 to 3 read as integers.
 */
#include "tables/snake_skill_hpModel.h"

namespace Tables {

void snake_skill_hpModel::initModel(ModelCells c) {
    hp_level = ReadInt(c, 1, "hp_level");
    hp_value = ReadInt(c, 2, "hp_value");
    hp_money = ReadInt(c, 3, "hp_money");
}

}  // namespace Tables
