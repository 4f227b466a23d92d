/*
 * Awake folds the axis and sense settings into one signed axis, which FixedUpdate turns about;
 * later changes to either setting do not reach it.
 */
#include "elements/effects/RotationComponent.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void RotationComponent::Awake() {
    switch (Axis) {
        case RotationAxis::X:
            _axis = {1, 0, 0};
            break;
        case RotationAxis::Y:
            _axis = {0, 1, 0};
            break;
        case RotationAxis::Z:
            _axis = {0, 0, 1};
            break;
    }
    // Counter-clockwise about Z becomes (0, 0, -1), while the speed keeps its sign.
    if (rotationWise == RotationWise::CounterClockWise) _axis = _axis * -1.0f;
}

void RotationComponent::FixedUpdate() {
    transform().Rotate(_axis, _speed * engine::Time::fixedDeltaTime(), engine::Space::Self);
}
