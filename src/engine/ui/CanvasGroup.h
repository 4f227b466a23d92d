#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

/// Controls a whole subtree: its opacity (multiplied down the hierarchy), whether its selectables
/// accept input, and whether its graphics take pointer hits at all (false lets the pointer
/// through to what lies below).
class CanvasGroup : public Component {
public:
    std::string_view TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v);
    /// Starts a fresh group state here instead of combining with the groups above.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

/// The combined effect of the canvas groups above an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Combines the enabled canvas groups from `object` up to the root (or the first that ignores its parents).
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
