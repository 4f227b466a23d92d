/*
 * Fills one wave table row from columns 1 to 6; column 0 is left alone, as it can hold the comment
 * mark.
 */
#include "tables/Level_1Model.h"

namespace Tables {

void Level_1Model::initModel(ModelCells c) {
    index = ReadInt(c, 1, "index");
    enemtType = ReadText(c, 2, "enemtType");
    enemySize = ReadText(c, 3, "enemySize");
    enemyBlood = ReadInt(c, 4, "enemyBlood");
    enemyAttack = ReadFloat(c, 5, "enemyAttack");
    enemyWave = ReadInt(c, 6, "enemyWave");
}

}  // namespace Tables
