#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "snake/SnakeBodyState.h"
#include "snake/SnakeTrack.h"

class SnakeBody;

namespace engine {
class Transform;
}

/// One state of a body segment; each body keeps one object per state for its whole life.
class SnakeBodyStateBase {
public:
    virtual ~SnakeBodyStateBase() = default;

    virtual void EnterState() {}
    virtual void LeaveState() {}
    /// One fixed step of `time` seconds in this state.
    virtual void Update(float time) { (void)time; }
    virtual SnakeBodyState GetState() const = 0;
    virtual void Destroy() {}

    /// Binds the state to its body.
    void Init(SnakeBody* body);
    /// Remembers the point of the body's new current target (when set).
    void SetCurrentTarget(const SnakeTrackNodePtr& node) {
        if (node) _target = node->Value;
    }
    engine::Vector3 target() const { return _target; }

protected:
    SnakeBody* body() const { return _bodyEntity.Get(); }
    engine::Transform* bodyTransform() const { return _transform.Get(); }

    engine::Ref<SnakeBody> _bodyEntity;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _target;
};
