#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StructureVersion.h"

namespace engine {

Transform::~Transform() {
    for (TransformWatcher* w = _watchers; w;) {
        TransformWatcher* next = w->_nextWatcher;
        w->_watched = nullptr;
        w->_nextWatcher = nullptr;
        w = next;
    }
}

void Transform::AddWatcher(TransformWatcher& w) {
    ENGINE_ASSERT(!w._watched, "a transform watcher already watches a transform");
    w._watched = this;
    w._nextWatcher = _watchers;
    _watchers = &w;
}

void Transform::RemoveWatcher(TransformWatcher& w) {
    if (w._watched != this) return;
    for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_nextWatcher) {
        if (*link == &w) {
            *link = w._nextWatcher;
            break;
        }
    }
    w._watched = nullptr;
    w._nextWatcher = nullptr;
}

void Transform::TouchWatchers() const {
    for (TransformWatcher* w = _watchers; w; w = w->_nextWatcher) w->TransformTouched();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->_children) {
            // The first live child of that name is taken for good: if a later part is not found
            // below it, a sibling of the same name is not tried.
            if (c->gameObject().name() == part && !c->gameObject().IsDestroyQueued()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // A transform counts as its own child here, which lets the assertion in SetParent reject
        // parenting to itself as well.
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        auto roots = gameObject().scene().Roots();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    StructureVersion::Bump();
    if (!_parent) {
        Scene& s = gameObject().scene();
        s.RemoveRoot(this);
        s.AddRoot(this, index);
        return;
    }
    auto& v = _parent->_children;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    _parent->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    // Far beyond any real count: clamped to the end among children, appended by AddRoot among
    // roots.
    SetSiblingIndex(1 << 30);
}

// Leaves the transform in neither a child list nor the root list; the caller must link it again or
// delete it.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& v = _parent->_children;
        v.erase(std::find(v.begin(), v.end(), this));
        _parent->OnTransformChanged();
        _parent = nullptr;
    } else {
        gameObject().scene().RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    ENGINE_ASSERT(!parent || !parent->IsChildOf(this), "cannot parent a transform under its own descendant");
    GameObject& go = gameObject();
    ++go.scene()._hierarchyVersion;
    StructureVersion::Bump();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        go.scene().AddRoot(this);
    }
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        _localRotation = parent ? Quaternion::Inverse(parent->rotation()) * wr : wr;
        _localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
    }
    MarkChanged();
    if (parent) parent->OnTransformChanged();
    go.RefreshActive();
}

void Transform::MarkChanged() {
    ++_changeCount;
    _worldPositionValid = false;
    _worldRotationValid = false;
    TouchWatchers();
    for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
    OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    MarkChanged();
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
    OnTransformChanged();
}

Vector3 Transform::position() const {
    // A root's local values are its world values, so the cache is bypassed.
    if (!_parent) return _localPosition;
    if (!_worldPositionValid) {
        _worldPosition = _parent->TransformPoint(_localPosition);
        _worldPositionValid = true;
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (!_parent) return _localRotation;
    if (!_worldRotationValid) {
        _worldRotation = (_parent->rotation() * _localRotation).normalized();
        _worldRotationValid = true;
    }
    return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis up the chain and not cached: 2 under 3 gives 6.
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // The local position is in the parent's space, so this rotation does not bear on it.
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
    MarkChanged();
    OnTransformChanged();
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about world axes.
        SetLocalRotation(_localRotation * q);
    } else {
        Quaternion world = rotation();
        SetRotation(q * world);
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. With scale 2, no rotation and position x = 10, a local x of 1
    // becomes 12 in the parent's space.
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint from the outermost ancestor inwards, then move, rotation and scale in
    // reverse: 12 goes back to (12 - 10) / 2 = 1. An axis with zero scale yields 0.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(p.x, _localScale.x), safeDiv(p.y, _localScale.y), safeDiv(p.z, _localScale.z)};
}

}  // namespace engine
