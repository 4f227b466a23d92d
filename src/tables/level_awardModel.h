#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "level_award": the coins paid for one level.
class level_awardModel : public BaseModel {
public:
    std::int32_t level = 0;
    std::int32_t coin_award = 0;
    std::int32_t triple_coin_award = 0;
    std::int32_t big_award_coin = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
