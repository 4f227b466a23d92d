#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_money_range": the coin pick-up range at one skill level and the price of the next
/// level.
class snake_skill_money_rangeModel : public BaseModel {
public:
    std::int32_t money_range_level = 0;
    float money_range_value = 0;
    std::int32_t money_range_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
