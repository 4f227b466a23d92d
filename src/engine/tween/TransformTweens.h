#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Tweens of a transform. Each has the transform as target (for `DOKill`) and is tied to it, so
// it ends quietly when the object is destroyed.

/// World position to `end`.
TweenPtr DOMove(Transform& t, Vector3 end, float duration);
TweenPtr DOMoveX(Transform& t, float end, float duration);
TweenPtr DOMoveY(Transform& t, float end, float duration);
TweenPtr DOMoveZ(Transform& t, float end, float duration);
/// Local position to `end`.
TweenPtr DOLocalMove(Transform& t, Vector3 end, float duration);
/// Local scale to `end`.
TweenPtr DOScale(Transform& t, Vector3 end, float duration);
/// Uniform local scale to `end`.
TweenPtr DOScale(Transform& t, float end, float duration);
/// World rotation to the Euler angles `end` (degrees).
TweenPtr DORotate(Transform& t, Vector3 end, float duration);
/// Local rotation to the Euler angles `end` (degrees).
TweenPtr DOLocalRotate(Transform& t, Vector3 end, float duration);
/// World position along `path` (from the current position through every point).
TweenPtr DOPath(Transform& t, std::vector<Vector3> path, float duration, PathType type = PathType::Linear,
                int resolution = 10);
/// Local position along `path`.
TweenPtr DOLocalPath(Transform& t, std::vector<Vector3> path, float duration,
                     PathType type = PathType::Linear, int resolution = 10);
/// Kills the transform's tweens; returns how many.
int DOKill(Transform& t, bool complete = false);

}  // namespace engine
