#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tables/BaseModel.h"

namespace Tables {

/// A row of "Stone": the stones of one level, each per-stone column a "#"-separated list.
class StoneModel : public BaseModel {
public:
    std::int32_t level = 0;
    std::int32_t num = 0;
    std::string posx;
    std::string enemtType;
    std::string enemySize;
    std::string enemyBlood;
    std::string enemyAttack;
    std::string PorpID;

    /// One stone read from the lists; a plain stone has an empty `enemtType`.
    struct Entry {
        float x = 0;
        float z = 0;
        std::string enemtType;
        std::string enemySize;
        float enemyBlood = -1;
        float enemyAttack = -1;
        int propId = -1;
    };

    void initModel(ModelCells tabledata) override;

    /// The `num` stones; none (with `error` set) when a list is short or an entry malformed.
    std::optional<std::vector<Entry>> GetEntries(std::string* error = nullptr) const;
};

}  // namespace Tables
