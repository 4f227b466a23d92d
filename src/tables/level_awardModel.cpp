/*
 * Loads a row by position: cells 1 to 4 fill the integers, with column names passed alongside.
 */
#include "tables/level_awardModel.h"

namespace Tables {

void level_awardModel::initModel(ModelCells c) {
    level = ReadInt(c, 1, "level");
    coin_award = ReadInt(c, 2, "coin_award");
    triple_coin_award = ReadInt(c, 3, "triple_coin_award");
    big_award_coin = ReadInt(c, 4, "big_award_coin");
}

}  // namespace Tables
