/*
 * Moves a folding body back along the positions its predecessors held when the fold began.
 * Entering the state either extends the path of a predecessor that began folding in the same step
 * or walks the chain itself. The path is shared between bodies, while each one keeps its own index
 * range and consumes it from the back, so one body's progress does not disturb another's. Sharing
 * works only when bodies enter the fold from the head towards the tail.
 */
#include "snake/SnakeBodyStateFold.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/Transform.h"
#include "snake/SnakeBody.h"

namespace {

long FixedStepNow() {
    return engine::Context::Current().time().fixedStepCount;
}

long FrameNow() {
    return engine::Context::Current().time().frameCount;
}

}  // namespace

void SnakeBodyStateFold::EnterState() {
    _path.reset();
    _begin = _end = _enteredEnd = 0;
    SnakeBody* b = body();
    // With no budget left the range stays empty, and the first Update reports completion at once.
    if (!b || _flag <= 0) return;
    if (!ExtendPredecessorPath()) WalkPredecessors();
}

bool SnakeBodyStateFold::ExtendPredecessorPath() {
    auto* pre = dynamic_cast<SnakeBody*>(body()->GetPreSegment());
    if (!pre || pre->GetState() != SnakeBodyState::Fold) return false;
    auto& preFold = static_cast<SnakeBodyStateFold&>(pre->GetStateObject(SnakeBodyState::Fold));
    const std::shared_ptr<Path>& path = preFold._path;
    // Positions taken in another step may have moved since; a cut-short or already extended
    // path does not hold this body's predecessors.
    if (!path || !path->reachesHead || path->frame != FrameNow() || path->fixedStep != FixedStepNow() ||
        path->points.size() != preFold._enteredEnd) {
        return false;
    }
    // Example: for a chain H, B1, B2, the first body walks and stores [H] with its end at 1. B2
    // then appends B1's position, giving [H, B1] with its end at 2. B1 still reads only below
    // index 1, and since indices are kept rather than iterators, growth of the vector does no
    // harm.
    path->points.push_back(pre->Position());
    _path = path;
    _end = _enteredEnd = path->points.size();
    // With 5 points and a budget of 3, taken is 3, _begin is 2 and the budget falls to 0, so the
    // body keeps the three points nearest to it.
    const std::size_t taken = std::min(_end, static_cast<std::size_t>(_flag));
    _begin = _end - taken;
    _flag -= static_cast<int>(taken);
    if (_begin > 0) {
        // The budget ran out before the head: later bodies cannot build on this list.
        _path = std::make_shared<Path>(
            Path{{path->points.begin() + static_cast<std::ptrdiff_t>(_begin), path->points.end()},
                 false,
                 path->frame,
                 path->fixedStep});
        _begin = 0;
        _end = _enteredEnd = _path->points.size();
    }
    return true;
}

void SnakeBodyStateFold::WalkPredecessors() {
    auto path = std::make_shared<Path>();
    path->frame = FrameNow();
    path->fixedStep = FixedStepNow();
    SnakeSegment* pre = body()->GetPreSegment();
    for (; pre && _flag > 0; pre = pre->GetPreSegment()) {
        path->points.push_back(pre->Position());
        --_flag;
    }
    path->reachesHead = pre == nullptr;
    // The walk collects the predecessor first; reversing puts it at the back, where Update takes
    // its next point and a follower can append.
    std::reverse(path->points.begin(), path->points.end());
    _path = std::move(path);
    _begin = 0;
    _end = _enteredEnd = _path->points.size();
}

std::vector<engine::Vector3> SnakeBodyStateFold::moveList() const {
    std::vector<engine::Vector3> out;
    for (std::size_t i = _end; i > _begin; --i) out.push_back(_path->points[i - 1]);
    return out;
}

void SnakeBodyStateFold::LeaveState() {
    _isComplete = false;
    _path.reset();
    _begin = _end = _enteredEnd = 0;
}

void SnakeBodyStateFold::Update(float time) {
    if (_isComplete) return;
    SnakeBody* b = body();
    engine::Transform* t = bodyTransform();
    if (!b || !t) return;
    if (_end == _begin) {
        // Set before the event so that later steps do not report again; LeaveState clears it for
        // the next fold.
        _isComplete = true;
        FoldCompleteEvent.Invoke(b);
        return;
    }
    float step = b->GetFoldSpeed() * time;
    engine::Vector3 next = _path->points[_end - 1];
    engine::Vector3 position = t->position();
    engine::Vector3 delta = next - position;
    // Reaching a point ends the step, and leftover distance is not carried over. This also catches
    // a zero distance, which would give SetForward no direction.
    if (delta.magnitude() <= step) {
        t->SetPosition(next);
        --_end;
        return;
    }
    t->SetForward(delta);
    t->SetPosition(position + delta.normalized() * step);
}
