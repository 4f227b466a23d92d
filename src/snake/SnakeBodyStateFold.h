#pragma once
#include <cstddef>
#include <memory>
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

    /// The points still to visit, the next first.
    std::vector<engine::Vector3> moveList() const;
    bool isComplete() const { return _isComplete; }

private:
    /// Positions along the chain at the moment a fold began, in the order opposite to the walk
    /// (the head, or the farthest point the budget allowed, first; the predecessor last). The
    /// bodies of one fold share it: each takes the positions of its own predecessors, so a fold
    /// of the whole chain costs one walk instead of one per body.
    struct Path {
        std::vector<engine::Vector3> points;
        /// The walk went all the way to the head (no `_flag` cut it short).
        bool reachesHead = false;
        long frame = 0;
        long fixedStep = 0;
    };

    /// Builds `_path` by walking from the predecessor toward the head, at most `_flag` points.
    void WalkPredecessors();
    /// Takes the predecessors' positions from the path of a predecessor that entered its fold in
    /// this same step, adding only the predecessor's own position; false when there is none.
    bool ExtendPredecessorPath();

    /// `_moveList` of the design: `_path->points[_begin, _end)`, next point at `_end - 1`.
    std::shared_ptr<Path> _path;
    std::size_t _begin = 0;
    std::size_t _end = 0;
    /// Where this body's points end in `_path` when it entered the fold.
    std::size_t _enteredEnd = 0;
    bool _isComplete = false;
    /// Points left for the body's whole life; never refilled.
    int _flag = 1000000;
};
