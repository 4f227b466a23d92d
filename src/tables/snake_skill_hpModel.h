#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_hp": the snake's segment hit points at one skill level and the price of the next
/// level.
class snake_skill_hpModel : public BaseModel {
public:
    std::int32_t hp_level = 0;
    std::int32_t hp_value = 0;
    std::int32_t hp_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
