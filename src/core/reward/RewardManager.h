#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/events/Event.h"

class IReward;

/// The coins collected in the running level; every change is announced with the new count.
class RewardManager {
public:
    static RewardManager& GetInstance();

    /// Adds the dump section; the count itself needs no set-up.
    void Init();
    /// Counts `reward` and raises `AddRewardEvent` with the new total.
    void AddReward(IReward& reward);
    int GetRewardCount() const { return rewardCount; }
    /// Back to 0 (the level was left).
    void Clear() { rewardCount = 0; }
    /// The `reward` dump section: the count and the pick-up combo.
    nlohmann::json DumpState() const;

    int rewardCount = 0;
    engine::Event<int> AddRewardEvent;

private:
    bool _inited = false;
};
