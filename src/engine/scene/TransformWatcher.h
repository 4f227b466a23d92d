#pragma once

namespace engine {

class Transform;

/// Told when a transform it watches changes: its own values, an ancestor's, its parent, or its
/// object's layer. A physics world follows the transforms of its colliders and bodies this way,
/// so each step looks only at what moved. Watchers are linked into the transform itself (no
/// allocation); `TransformTouched` must not add or remove watchers.
class TransformWatcher {
public:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    /// The watched transform, or null (not watching, or the transform is gone).
    Transform* watched() const { return _watched; }

protected:
    ~TransformWatcher() = default;
    virtual void TransformTouched() = 0;

private:
    friend class Transform;
    Transform* _watched = nullptr;
    TransformWatcher* _nextWatcher = nullptr;
};

}  // namespace engine
