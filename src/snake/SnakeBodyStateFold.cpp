#include "snake/SnakeBodyStateFold.h"

#include "engine/scene/Transform.h"
#include "snake/SnakeBody.h"

void SnakeBodyStateFold::EnterState() {
    SnakeBody* b = body();
    if (!b) return;
    for (SnakeSegment* pre = b->GetPreSegment(); pre && _flag > 0; pre = pre->GetPreSegment()) {
        _moveList.push_back(pre->Position());
        --_flag;
    }
}

void SnakeBodyStateFold::LeaveState() {
    _isComplete = false;
    _moveList.clear();
}

void SnakeBodyStateFold::Update(float time) {
    if (_isComplete) return;
    SnakeBody* b = body();
    engine::Transform* t = bodyTransform();
    if (!b || !t) return;
    if (_moveList.empty()) {
        _isComplete = true;
        FoldCompleteEvent.Invoke(b);
        return;
    }
    float step = b->GetFoldSpeed() * time;
    engine::Vector3 next = _moveList.front();
    engine::Vector3 position = t->position();
    engine::Vector3 delta = next - position;
    if (delta.magnitude() <= step) {
        t->SetPosition(next);
        _moveList.erase(_moveList.begin());
        return;
    }
    t->SetForward(delta);
    t->SetPosition(position + delta.normalized() * step);
}
