#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_speed": the snake's speed at one skill level and the price of the next level.
class snake_skill_speedModel : public BaseModel {
public:
    std::int32_t speed_level = 0;
    float speed_value = 0;
    std::int32_t speed_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
