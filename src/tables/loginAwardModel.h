#pragma once
#include "tables/BaseModel.h"

namespace Tables {

/// A row of "loginAward": the gift of one sign-in day (coins when `proptype` is 0, else diamonds).
class loginAwardModel : public BaseModel {
public:
    std::int32_t propid = 0;
    std::int32_t proptype = 0;
    std::int32_t value = 0;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
