#include "snake/SnakeBodyStateNormal.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "snake/SnakeBody.h"

void SnakeBodyStateNormal::Update(float) {
    SnakeBody* b = body();
    engine::Transform* t = bodyTransform();
    if (!b || !t) return;
    const SnakeTrackNodePtr& node = b->GetCurrentTarget();
    if (!node) return;
    _target = node->Value;
    engine::Vector3 look = _target - t->position();
    if (look.sqrMagnitude() > 1e-12f) {
        t->SetPositionAndRotation(_target, engine::Quaternion::LookRotation(look));
    } else {
        t->SetPosition(_target);
    }
    // The body's own advance is a direct call: raising an event snapshots its handler list,
    // which is too dear to do for every body in every step.
    b->OnMoveToTargetComplete(b);
    if (!MoveToTargetEvent.Empty()) MoveToTargetEvent.Invoke(b);
}
