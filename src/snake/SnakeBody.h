#pragma once
#include <array>
#include <memory>

#include "engine/events/Event.h"
#include "snake/SnakeBodyState.h"
#include "snake/SnakeBodyStateBase.h"
#include "snake/SnakeSegment.h"

namespace NorkCore {
class SoundHelp;
}

/// A body segment, driven by its state: parked in the cache, lying loose, following the
/// track, wandering after a cut, or folding back into the head.
class SnakeBody : public SnakeSegment {
public:
    SnakeBody();
    ~SnakeBody() override;
    std::string_view TypeName() const override { return "SnakeBody"; }

    /// This body finished folding.
    engine::Event<SnakeSegment*> FoldCompleteEvent;
    /// This body stepped onto its current track point.
    engine::Event<SnakeBody*> MoveToTargetCompleteEvent;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void SwitchState(SnakeBodyState state);
    SnakeBodyState GetState() const;
    /// The state object kept for `state`.
    SnakeBodyStateBase& GetStateObject(SnakeBodyState state) const {
        return *_states[static_cast<std::size_t>(state)];
    }

    void SetCurrentTarget(SnakeTrackNodePtr target) override;
    /// Collider off while folding; folding also forgets the target and empties the track.
    void SetFolding(bool isFolding) override;
    void ClearTargetAndList();
    /// Only a following (`Normal`) body can be bitten.
    bool CanBeBitten() override;
    void BiteToDie() override;
    /// Enables or disables the collider (not the component).
    void SetEnabled(bool enabled);
    float GetHitSpeed() const;
    /// Plays the collected sound.
    void PlayAudio();

    /// Advances the current target to the next newer node (the oldest one when none is set)
    /// and raises `MoveToTargetCompleteEvent`; the `Normal` state calls it after each step.
    void OnMoveToTargetComplete(SnakeBody* body);

private:
    void OnFoldComplete(SnakeSegment* segment);

    SnakeBodyStateBase* _currentState = nullptr;
    std::array<std::unique_ptr<SnakeBodyStateBase>, 5> _states;
    engine::Ref<NorkCore::SoundHelp> soundHelp;
};
