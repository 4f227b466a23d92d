#pragma once
#include <string>

/// The monster a stone holds: it hatches when the stone breaks.
struct MonsterDataInfo {
    std::string enemtType;
    std::string enemySize;
    float enemyBlood = 0;
    float enemyAttack = 0;
};
