/*
 * Loads a row by position: cells 1 to 3 are read as integers.
 */
#include "tables/snake_skill_apModel.h"

namespace Tables {

void snake_skill_apModel::initModel(ModelCells c) {
    ap_level = ReadInt(c, 1, "ap_level");
    ap_value = ReadInt(c, 2, "ap_value");
    ap_money = ReadInt(c, 3, "ap_money");
}

}  // namespace Tables
