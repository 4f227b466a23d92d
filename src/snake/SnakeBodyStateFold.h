#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "snake/SnakeBodyStateBase.h"

class SnakeSegment;

/// Folding back after a loop: walks through the positions its predecessors had when the fold
/// began, the head's last, and reports when it arrives.
class SnakeBodyStateFold : public SnakeBodyStateBase {
public:
    /// The body reached the head's position (once per fold).
    engine::Event<SnakeSegment*> FoldCompleteEvent;

    void EnterState() override;
    void LeaveState() override;
    void Update(float time) override;
    SnakeBodyState GetState() const override { return SnakeBodyState::Fold; }

    const std::vector<engine::Vector3>& moveList() const { return _moveList; }
    bool isComplete() const { return _isComplete; }

private:
    std::vector<engine::Vector3> _moveList;
    bool _isComplete = false;
    /// Points left for the body's whole life; never refilled.
    int _flag = 1000000;
};
