#pragma once
#include <vector>

namespace engine {
class FieldReader;
}

/// Slot-machine reel tuning ("Config/TriggerWinConfig").
class TriggerWinConfig {
public:
    /// Items on the slot machine's strip; non-negative results index into it.
    static constexpr int kStripItems = 9;
    /// The most reels the panel has room for.
    static constexpr int kMaxSlotNum = 5;

    int slotNum = 1;
    float accelerat = 10;
    float angleSpeed = 2000;
    float autoStopTime = 3;
    float minSpeed = 200;
    std::vector<int> resultsIDs;

    void Read(const engine::FieldReader& f);
};
