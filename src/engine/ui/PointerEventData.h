#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine::ui {

class Graphic;

/// One graphic under a screen point, as found by a raycast (topmost first).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    /// Sorting order of the canvas batch the graphic draws in.
    int sortingOrder = 0;
    /// Draw position within all batches; higher draws later (on top).
    int depth = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

/// Which mouse button a pointer event comes from (touches are Left).
enum class PointerButton { Left, Right, Middle };

/// The state of one pointer (mouse or finger) as the event system tracks it; handlers receive it.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Objects the pointer is inside, innermost first.
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    float clickTime = 0.0f;
    /// Set by a handler that consumed the event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine::ui
