#pragma once
#include <string>

#include "tables/BaseModel.h"

namespace Tables {

/// A row of a wave table "Level_<n>": one monster of level n.
class Level_1Model : public BaseModel {
public:
    std::int32_t index = 0;
    std::string enemtType;
    std::string enemySize;
    std::int32_t enemyBlood = 0;
    float enemyAttack = 0;
    std::int32_t enemyWave = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
