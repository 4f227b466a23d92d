#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

/// Whether a rotation is given in the object's own axes or in world axes.
enum class Space { Self, World };

/// Position, rotation and scale of a scene object, and its place in the hierarchy (children are
/// ordered; sibling order is also the UI's draw order).
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;
    std::string_view TypeName() const override { return "Transform"; }

    Transform* parent() const { return _parent; }
    /// Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    /// Finds a descendant by a slash-separated name path relative to this transform (inactive included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    /// Both at once: the same values as SetPosition then SetRotation, with one change instead of
    /// two (one walk of the subtree, one notice to watchers and to a rect's layout).
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(local, lossyScale()); }

    /// Bumped on every change of this transform or an ancestor's (for caches such as physics).
    unsigned changeCount() const { return _changeCount; }

    /// Starts telling `w` of changes (a watcher watches at most one transform; it must stop
    /// watching before it goes, and is let go when the transform goes first).
    void AddWatcher(TransformWatcher& w);
    void RemoveWatcher(TransformWatcher& w);
    /// Tells this transform's watchers (not its children's) that something they follow changed
    /// without a change of the transform itself (the object's layer).
    void TouchWatchers() const;

    /// Whether this is a UI element's RectTransform (`ui::AsRect` reads it: the layout and draw
    /// passes ask it of every node and every parent, each frame).
    bool isRectTransform() const { return _isRect; }

protected:
    /// Called after the local values changed (rect transforms re-lay out their children).
    virtual void OnTransformChanged() {}
    /// Set by RectTransform's constructor.
    bool _isRect = false;

private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    unsigned _changeCount = 0;
    TransformWatcher* _watchers = nullptr;
    // World position and rotation as last computed, until this transform or an ancestor changes
    // (MarkChanged): the same computation as without them, done once per change, not per read.
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable bool _worldPositionValid = false;
    mutable bool _worldRotationValid = false;
};

}  // namespace engine
