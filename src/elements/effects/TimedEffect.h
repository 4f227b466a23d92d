#pragma once
#include "core/pool/PooledEffect.h"
#include "engine/events/ScopedConnection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

/// Base of the pooled gameplay effects: shown at a point, optionally shakes the camera (and
/// vibrates) shortly after, and hands itself back to the pool after its duration, all on game
/// time. Effects that vibrate cancel their pending calls when the game is left.
class TimedEffect : public engine::Component, public PooledEffect {
public:
    void Update() override;
    /// Hides the effect and gives it back to its pool now.
    void EndEffect() override { Finish(); }

    /// Seconds the effect stays out.
    static constexpr float kDuration = 3.0f;

protected:
    /// Moves the effect to `position`, shows it, replays its particles and starts the clocks
    /// (`vibrateAfter` < 0: no vibration).
    void Begin(engine::Vector3 position, float vibrateAfter);
    /// Hides the effect and gives it back to its pool.
    void Finish();
    /// The pool operation that takes this effect back.
    virtual void ReturnToPool() = 0;

private:
    void CancelOnLeave();

    float _returnIn = -1;
    float _vibrateIn = -1;
    /// Held while a vibrating effect is out.
    engine::ScopedConnection _onLeave;
};
