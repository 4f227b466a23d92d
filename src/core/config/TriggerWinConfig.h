#pragma once
#include <vector>

namespace engine {
class FieldReader;
}

/// Slot-machine reel tuning ("Config/TriggerWinConfig").
class TriggerWinConfig {
public:
    int slotNum = 1;
    float accelerat = 10;
    float angleSpeed = 2000;
    float autoStopTime = 3;
    float minSpeed = 200;
    std::vector<int> resultsIDs;

    void Read(const engine::FieldReader& f);
};
