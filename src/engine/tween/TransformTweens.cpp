/*
 * Builds the tweens that move, scale and rotate a transform or carry it along a path. Each builder
 * wraps the transform in a handle, captures it in a getter and a setter, and passes both to a
 * value or path tween that registers itself on creation. The getter supplies the start value when
 * the tween starts, and the setter then receives each blended value. The transform's address
 * serves as both target and link: the first lets DOKill find the tween, the second lets the
 * manager end it once the object is gone.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {
namespace {

// Create has already registered the tween when the target and link are set, which works because
// the manager first looks at it in a later tween phase or later in the current one. The result is
// the base handle, so Tweener members such as ChangeEndValue need a cast.
template <typename T>
TweenPtr Make(Transform& t, std::function<T()> get, std::function<void(const T&)> set, T end,
              float duration) {
    return Tweener<T>::Create(std::move(get), std::move(set), end, duration)->SetTarget(&t)->SetLink(&t);
}

// Getters and setters go through a handle: the tween may outlive the object by a frame.
Transform* Live(const Ref<Transform>& r) {
    return r.Get();
}

}  // namespace

TweenPtr DOMove(Transform& t, Vector3 end, float duration) {
    Ref<Transform> r(&t);
    return Make<Vector3>(
        t, [r] { return Live(r) ? r->position() : Vector3::zero(); },
        [r](const Vector3& v) {
            if (Live(r)) r->SetPosition(v);
        },
        end, duration);
}

static TweenPtr MoveAxis(Transform& t, int axis, float end, float duration) {
    // The lambdas capture the handle by value, since the reference `t` must not be used after the
    // object is destroyed.
    Ref<Transform> r(&t);
    auto get = [r, axis]() -> float {
        if (!Live(r)) return 0.0f;
        Vector3 p = r->position();
        return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
    };
    auto set = [r, axis](const float& v) {
        if (!Live(r)) return;
        // The position is read again on every write and one component replaced, so DOMoveX and
        // DOMoveY can run together on one transform. Writing back a position saved at the start
        // would undo the other tween's progress.
        Vector3 p = r->position();
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        r->SetPosition(p);
    };
    return Make<float>(t, get, set, end, duration);
}

TweenPtr DOMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration);
}
TweenPtr DOMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration);
}
TweenPtr DOMoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration);
}

TweenPtr DOLocalMove(Transform& t, Vector3 end, float duration) {
    Ref<Transform> r(&t);
    return Make<Vector3>(
        t, [r] { return Live(r) ? r->localPosition() : Vector3::zero(); },
        [r](const Vector3& v) {
            if (Live(r)) r->SetLocalPosition(v);
        },
        end, duration);
}

TweenPtr DOScale(Transform& t, Vector3 end, float duration) {
    Ref<Transform> r(&t);
    // The fallback for a dead handle is one here, the neutral scale, where positions use zero.
    return Make<Vector3>(
        t, [r] { return Live(r) ? r->localScale() : Vector3::one(); },
        [r](const Vector3& v) {
            if (Live(r)) r->SetLocalScale(v);
        },
        end, duration);
}

TweenPtr DOScale(Transform& t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}

TweenPtr DORotate(Transform& t, Vector3 end, float duration) {
    Ref<Transform> r(&t);
    // The angles become a single quaternion up front, so the blend runs between two orientations,
    // not angle by angle. With SetRelative the goal is the start rotation multiplied by this
    // quaternion.
    return Make<Quaternion>(
        t, [r] { return Live(r) ? r->rotation() : Quaternion::identity(); },
        [r](const Quaternion& q) {
            if (Live(r)) r->SetRotation(q);
        },
        Quaternion::Euler(end), duration);
}

TweenPtr DOLocalRotate(Transform& t, Vector3 end, float duration) {
    Ref<Transform> r(&t);
    return Make<Quaternion>(
        t, [r] { return Live(r) ? r->localRotation() : Quaternion::identity(); },
        [r](const Quaternion& q) {
            if (Live(r)) r->SetLocalRotation(q);
        },
        Quaternion::Euler(end), duration);
}

TweenPtr DOPath(Transform& t, std::vector<Vector3> path, float duration, PathType type, int resolution) {
    Ref<Transform> r(&t);
    // Paths have their own tween class, so this sets target and link itself instead of going
    // through Make.
    return PathTweener::Create([r] { return Live(r) ? r->position() : Vector3::zero(); },
                               [r](const Vector3& v) {
                                   if (Live(r)) r->SetPosition(v);
                               },
                               std::move(path), duration, type, resolution)
        ->SetTarget(&t)
        ->SetLink(&t);
}

TweenPtr DOLocalPath(Transform& t, std::vector<Vector3> path, float duration, PathType type, int resolution) {
    Ref<Transform> r(&t);
    return PathTweener::Create([r] { return Live(r) ? r->localPosition() : Vector3::zero(); },
                               [r](const Vector3& v) {
                                   if (Live(r)) r->SetLocalPosition(v);
                               },
                               std::move(path), duration, type, resolution)
        ->SetTarget(&t)
        ->SetLink(&t);
}

int DOKill(Transform& t, bool complete) {
    // Matching is by address. Tweens placed inside a sequence are passed over by the manager and
    // keep running with it.
    return Tweens::Kill(&t, complete);
}

}  // namespace engine
