#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "snake_skill_daily_money": the daily income per tick at one skill level and the price of the next
/// level.
class snake_skill_daily_moneyModel : public BaseModel {
public:
    std::int32_t daily_money_level = 0;
    std::int32_t daily_money_value = 0;
    std::int32_t daily_money_money = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
