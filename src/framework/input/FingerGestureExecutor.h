#pragma once
#include <functional>

#include "engine/input/GestureRecognizers.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "framework/application/GameApplicationManager.h"
#include "framework/input/IGestureExecutor.h"
#include "framework/input/InputEnums.h"

namespace engine {
class GestureDriver;
struct Touch;
}  // namespace engine

namespace NorkCore {

/// The touch executor: gesture recognisers on the input object, set up for the game (tap within
/// 0.02 of the screen, drags from the first movement, up to two one-finger drags, long press
/// after 0.1 s), whose results go to the current `IGestureHandler`. Touches that begin on a UI
/// element are dropped by the global touch filter and suppress the callbacks until a touch
/// begins outside the UI. It binds to an application (the current one by default) and takes the
/// UI event system of its canvas.
class FingerGestureExecutor : public GameApplicationManager, public IGestureExecutor {
public:
    /// What the executor needs of the application's UI canvas.
    struct UiCanvasAccess {
        /// Whether a UI graphic that takes pointer hits lies under a screen point.
        std::function<bool(engine::Vector2)> RaycastGraphics;
        /// Whether the UI event system has this pointer over a UI element (the event system's
        /// pointer id: the mouse's for the mouse, the finger index for a touch).
        std::function<bool(int pointerId)> IsPointerOverGameObject;
    };

    explicit FingerGestureExecutor(GameApplication* application = nullptr);
    ~FingerGestureExecutor() override;

    /// Wires the UI questions by hand (by default: the application canvas's event system, else
    /// the input's UI hit test).
    void SetUiCanvas(UiCanvasAccess access) { _ui = std::move(access); }
    /// The screen raycaster of the game camera, naming the scene object under a point.
    void SetSceneRaycaster(engine::GestureRecognizers::Raycaster raycaster);

    void BindTo(engine::GameObject& ioObject) override;
    void StartExecutor() override;
    void StopExecutor() override;
    /// The handler must stay alive while set; pass null before it goes.
    void UpdateGestureHandler(IGestureHandler* handler) override { _handler = handler; }

    /// The global touch filter: whether the recognisers may process a finger.
    bool TouchFilter(int fingerIndex, engine::Vector2 position);
    /// The current touch began on a UI element.
    bool lastTouchUI() const { return _lastTouchUI; }
    engine::GestureRecognizers* recognizers() const;

    /// The package's recognition states as handler phases.
    static GesturePhase MapPhase(engine::GestureState state);
    /// The package's hover phases; an out-of-range value throws std::invalid_argument.
    static HoverPhase MapHover(engine::GestureHoverPhase phase);

    // Handlers without a subscribed recogniser (swipe, pinch, wheel), callable directly.
    void OnSwipe(engine::Vector2 startPosition, SwipeDirection direction);
    void OnPinch(engine::GestureState state, float delta);
    void OnWheelScroll(float delta);

private:
    void OnFingerDown(const engine::FingerGesture& g);
    void OnFingerUp(const engine::FingerGesture& g);
    void OnTap(const engine::TapGesture& g);
    void OnDrag(const engine::DragGesture& g);
    void OnTwoFingers(const engine::DragGesture& g);
    void OnLongPress(const engine::LongPressGesture& g);
    void OnHover(const engine::HoverGesture& g);
    bool RaycastUi(engine::Vector2 p) const;
    bool PointerOverUi(const engine::Touch& touch) const;

    engine::Ref<engine::GestureDriver> _driver;
    engine::GestureRecognizers::Raycaster _raycaster;
    UiCanvasAccess _ui;
    IGestureHandler* _handler = nullptr;
    bool _lastTouchUI = false;
    bool _started = false;
    bool _filterInstalled = false;
};

}  // namespace NorkCore
