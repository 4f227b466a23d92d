#pragma once
#include "engine/math/Vector2.h"
#include "framework/input/InputEnums.h"

namespace engine {
class GameObject;
}

namespace NorkCore {

/// Receiver of the gesture executor's calls (implemented by the application). Points are screen
/// positions; a selection object is the scene object under the finger, or null, valid only
/// during the call.
class IGestureHandler {
public:
    virtual ~IGestureHandler() = default;
    virtual void OnDown(engine::Vector2 point, int fingerIndex, engine::GameObject* selectionObject) = 0;
    virtual void OnUp(engine::Vector2 point, int fingerIndex, engine::GameObject* selectionObject) = 0;
    virtual void OnTap(engine::Vector2 point, int fingerIndex, engine::GameObject* selectionObject) = 0;
    virtual void OnDrag(GesturePhase phase, int index, engine::GameObject* selectionObject,
                        engine::Vector2 startPoint, engine::Vector2 currentPoint, engine::Vector2 delta) = 0;
    virtual void OnTwoFingers(GesturePhase phase, engine::Vector2 startPoint, engine::Vector2 currentPoint,
                              engine::Vector2 delta) = 0;
    virtual void OnSwipe(engine::Vector2 startPoint, SwipeDirection direction) = 0;
    virtual void OnPinch(GesturePhase phase, PinchDirection direction) = 0;
    virtual void OnHover(HoverPhase phase, engine::GameObject* selectionObject,
                         engine::Vector2 currentPoint) = 0;
    virtual void OnLongPress(engine::Vector2 position, engine::GameObject* selectionObject,
                             float elapsedTime) = 0;
    virtual void OnWheelScroll(float delta) = 0;
};

}  // namespace NorkCore
