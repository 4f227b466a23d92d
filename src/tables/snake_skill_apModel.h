#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_ap": the snake's attack power at one skill level and the price of the next level.
class snake_skill_apModel : public BaseModel {
public:
    std::int32_t ap_level = 0;
    std::int32_t ap_value = 0;
    std::int32_t ap_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
