#pragma once
#include "engine/scene/Component.h"

namespace Tables {
class propitemModel;
}

/// Base of the timed effects a picked-up prop starts. `StartProp` (re)starts the effect with the
/// full duration of its "propitem" row; the time counts down by game frame time and `End` undoes
/// the effect at 0 or below.
class PropEffect : public engine::Component {
public:
    void Update() override;

    /// Starts the effect, or restarts it with the full duration while it runs.
    virtual void StartProp() = 0;
    /// Undoes a running effect (nothing when it is not running); also run for every existing
    /// effect when a game is left.
    void End();

    bool GetIsTake() const { return isTake; }

    /// The effect is running.
    bool isTake = false;
    /// Seconds left.
    float time = 0;

protected:
    /// What ending undoes.
    virtual void OnEnd() = 0;
    /// The row of "propitem" with this id (logged when missing).
    static const Tables::propitemModel* Row(int propId);
    /// Marks the effect as running for the row's duration.
    void Take(const Tables::propitemModel& row);
};
