#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_tail_speed": the tail fold speed at one skill level and the price of the next level.
class snake_skill_tail_speedModel : public BaseModel {
public:
    std::int32_t tail_speed_level = 0;
    float tail_speed_value = 0;
    std::int32_t tail_speed_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
