#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

class IReward;
namespace engine {
class Context;
}

/// The coins collected in the running level and the pick-up combo; every change of either is
/// announced. A combo is the run of rewards collected less than 3 s apart; the best combo of the
/// level is kept until the level is left.
class RewardManager {
public:
    static RewardManager& GetInstance();

    RewardManager() = default;
    RewardManager(const RewardManager&) = delete;
    RewardManager& operator=(const RewardManager&) = delete;
    ~RewardManager();

    /// Adds the dump section and starts the combo's clock (it runs on scaled time, once a frame).
    void Init();
    /// Counts `reward`, raises `AddRewardEvent` with the new total, then counts it into the combo
    /// and raises `ComboEvent` with the new combo.
    void AddReward(IReward& reward);
    int GetRewardCount() const { return rewardCount; }
    /// Back to 0, the combo and the best combo too, with a `ComboEvent` of 0 (the level was left).
    void Clear();
    /// The `reward` dump section: the count and the pick-up combo.
    nlohmann::json DumpState() const;

    /// Advances the combo's clock by `deltaTime` seconds; a combo that runs out breaks (a
    /// `ComboEvent` of 0).
    void Tick(float deltaTime);
    int GetDoubleHit() const { return doubleHit; }
    int GetMaxDoubleHit() const { return maxDoubleHit; }

    /// World point collected coins fly to: the HUD's coin icon once the HUD has set
    /// `coinTarget`, the origin before.
    engine::Vector3 CoinTarget() const { return coinTarget ? coinTarget() : engine::Vector3::zero(); }
    std::function<engine::Vector3()> coinTarget;

    /// Seconds without a reward after which a combo breaks.
    static constexpr float kComboTime = 3;

    int rewardCount = 0;
    engine::Event<int> AddRewardEvent;
    /// The combo after a reward was counted into it, or 0 when it broke or was cleared.
    engine::Event<int> ComboEvent;

private:
    void EndCombo();

    int doubleHit = 0;
    int maxDoubleHit = 0;
    /// Seconds left before the running combo breaks; 0 without one.
    float doubleTime = 0;
    engine::Context* _context = nullptr;
    std::uint64_t _tickHook = 0;
};
