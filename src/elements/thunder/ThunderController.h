#pragma once
#include <cstdint>

#include "core/config/ThunderConfig.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The level's thunder hazard on the level object: after `StartTime` a warning ring is shown
/// where the snake's head is; `WarningTime` later lightning strikes that spot (a segment within
/// `Range` dies, a burn patch is painted); the strike stays `DisapperaTimer`, then after
/// `Interval` the next warning comes. Timed by the fixed-step clock, so it pauses with the game.
/// Every phase ends on the first step its time is strictly exceeded.
class ThunderController : public engine::Component {
public:
    std::string_view TypeName() const override { return "ThunderController"; }

    /// The phases of the cycle.
    enum Phase : std::int32_t { Waiting = 0, Warning = 1, Striking = 2 };

    void Awake() override;
    void FixedUpdate() override;
    /// Starts the hazard with the level's record (null: the default record).
    void Init(const ThunderConfig* config);

    bool IsStarted() const { return _isStarted; }
    std::int32_t AttackPhase() const { return _attackPhase; }
    engine::Vector3 AttackPos() const { return _attackPos; }
    const ThunderConfig& Config() const { return _config; }
    engine::GameObject* WarningMark() const { return _thunderWarning.Get(); }
    engine::GameObject* Strike() const { return _thunder.Get(); }

private:
    void StartCheck(double t);
    void CycleCheck(double t);
    void ShowWarning();
    void Attack();
    void HideAll();

    ThunderConfig _config;
    /// Fixed-step clock at the last phase change (kept in double: the clock itself is one).
    double _currentTime = 0;
    bool _isStarted = false;
    bool _inited = false;
    /// The check run each fixed step: the start check until the first warning, then the cycle.
    void (ThunderController::*CheckFunc)(double) = &ThunderController::StartCheck;
    engine::Ref<engine::GameObject> _thunder;
    engine::Ref<engine::GameObject> _thunderWarning;
    engine::Vector3 _attackPos;
    std::int32_t _attackPhase = Waiting;
};
