#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/BaseModel.h"

namespace Tables {

/// A row of "Level": one level's summary, its props and the values of the pre-level warning.
class LevelModel : public BaseModel {
public:
    std::int32_t levelIndex = 0;
    std::int32_t allBlood = 0;
    std::string enemyBlood;
    std::string enemyNum;
    std::string attNum;
    std::string attack;
    std::string enemyTypePercent;
    std::string sizePercent;
    std::string enemyAttack;
    std::string wavePercent;
    std::string item_amount;

    void initModel(ModelCells tabledata) override;

    /// The first number of a "/"-separated list such as `enemyBlood`; none when it does not parse.
    static std::optional<double> FirstValue(const std::string& list);
    /// `item_amount` as (prop id, count) pairs in order; none when an entry is malformed. Counts
    /// adding up to more than `engine::DataLimits::maxLevelProps` are refused when the row loads.
    std::optional<std::vector<std::pair<int, int>>> GetItemAmount() const;
};

}  // namespace Tables
