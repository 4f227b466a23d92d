#pragma once
#include "tables/Level_1Model.h"

/// One monster of a wave: its wave-table row and the prop it drops (-1 for none).
struct MonsterDataTmp {
    Tables::Level_1Model modelTmp;
    int propIDTmp = -1;
};
