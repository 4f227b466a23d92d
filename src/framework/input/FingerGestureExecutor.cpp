/*
 * Passes the results of a driver's gesture recognisers to one handler, unless the current touch
 * belongs to the UI. BindTo has to come before StartExecutor, which does nothing without a driver.
 * The global touch filter judges the first touch, tells the recognisers whether to go on, and
 * records in _lastTouchUI whether that touch began over the UI. The recogniser callbacks read that
 * flag, so what they deliver depends on the filter having run for the touch.
 */
#include "framework/input/FingerGestureExecutor.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/input/GestureDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/application/GameApplication.h"
#include "framework/input/IGestureHandler.h"
#include "framework/ui/UICanvas.h"

namespace NorkCore {

using engine::GestureRecognizers;

FingerGestureExecutor::FingerGestureExecutor(GameApplication* application)
    : GameApplicationManager(application) {}

FingerGestureExecutor::~FingerGestureExecutor() {
    // Subscriptions name this object, and the driver belongs to the input object and may outlive
    // it, so they are removed first.
    StopExecutor();
    // The filter lambda holds a raw this pointer and must not stay installed after destruction;
    // the step is skipped when no engine context is current.
    if (_filterInstalled && engine::Context::HasCurrent()) GestureRecognizers::SetGlobalTouchFilter(nullptr);
}

// Gives null before BindTo and after the driver is gone, so callers ask again on each use instead
// of keeping the pointer.
engine::GestureRecognizers* FingerGestureExecutor::recognizers() const {
    engine::GestureDriver* d = _driver.Get();
    return d ? &d->recognizers() : nullptr;
}

void FingerGestureExecutor::SetSceneRaycaster(GestureRecognizers::Raycaster raycaster) {
    // Kept as well as applied, so that a raycaster set before BindTo still reaches the driver
    // created there.
    _raycaster = std::move(raycaster);
    if (auto* r = recognizers()) r->SetRaycaster(_raycaster);
}

void FingerGestureExecutor::BindTo(engine::GameObject& ioObject) {
    auto& driver = ioObject.AddComponent<engine::GestureDriver>();
    _driver = engine::Ref<engine::GestureDriver>(&driver);
    auto& s = driver.recognizers().settings;
    s.tapMoveTolerance = 0.02f;
    s.tapMaxDuration = 0.0f;
    s.dragMoveTolerance = 0.0f;
    s.maxDrags = 2;
    s.twoFingerMoveTolerance = 0.0f;
    s.longPressDuration = 0.1f;
    s.longPressMoveTolerance = 0.0f;
    driver.recognizers().SetRaycaster(_raycaster);
    // Access supplied through SetUiCanvas before binding is kept. The test looks at
    // RaycastGraphics alone, and both functions are then replaced together.
    if (!_ui.RaycastGraphics && _gameApplication && _gameApplication->AppUiCanvas) {
        engine::Ref<engine::ui::EventSystem> es(_gameApplication->AppUiCanvas->GetEventSystem());
        // The lambdas hold the event system through a Ref, so both answer false when it is
        // missing.
        _ui.RaycastGraphics = [es](engine::Vector2 p) {
            const float h = engine::Input::Instance().screenSize().y;
            return es && es->IsPointerOverUi(engine::ui::EventSystem::FromWindowPixels(p.x, p.y, h));
        };
        _ui.IsPointerOverGameObject = [es](int pointerId) {
            return es && es->IsPointerOverGameObject(pointerId);
        };
    }
    GestureRecognizers::SetGlobalTouchFilter(
        [this](int finger, engine::Vector2 p) { return TouchFilter(finger, p); });
    _filterInstalled = true;
}

// Without a wired function the input's own UI hit test answers, as it does in PointerOverUi.
bool FingerGestureExecutor::RaycastUi(engine::Vector2 p) const {
    if (_ui.RaycastGraphics) return _ui.RaycastGraphics(p);
    return engine::Input::Instance().IsOverUi(p);
}

bool FingerGestureExecutor::PointerOverUi(const engine::Touch& touch) const {
    if (_ui.IsPointerOverGameObject) {
        return _ui.IsPointerOverGameObject(touch.mouse ? engine::ui::EventSystem::kMousePointerId
                                                       : touch.fingerId);
    }
    return engine::Input::Instance().IsOverUi(touch.position);
}

// The answer is the same for every finger, since both arguments are ignored. With the first finger
// on a button and a second on the scene, both are refused.
bool FingerGestureExecutor::TouchFilter(int, engine::Vector2) {
    const auto& touches = engine::Input::Instance().touches();
    if (touches.empty()) {
        // Clearing the flag here keeps a UI touch that has ended from holding back later
        // callbacks.
        _lastTouchUI = false;
        return false;
    }
    // As the UI sees it, only the first touch matters.
    const engine::Touch& first = touches.front();
    const bool hitUi = RaycastUi(first.position);
    // The hit test is repeated on each call, but the flag changes only when the touch begins. A
    // touch that starts on the scene and slides over a button is refused while there, yet
    // _lastTouchUI stays false.
    if (first.phase == engine::TouchPhase::Began) _lastTouchUI = PointerOverUi(first);
    return !hitUi;
}

void FingerGestureExecutor::StartExecutor() {
    GestureRecognizers* r = recognizers();
    // The _started test keeps a repeated call from adding the same callbacks twice.
    if (_started || !r) return;
    r->Tap.Add({this, &FingerGestureExecutor::OnTap});
    r->Drag.Add({this, &FingerGestureExecutor::OnDrag});
    r->LongPress.Add({this, &FingerGestureExecutor::OnLongPress});
    r->TwoFingerDrag.Add({this, &FingerGestureExecutor::OnTwoFingers});
    r->FingerDown.Add({this, &FingerGestureExecutor::OnFingerDown});
    r->FingerUp.Add({this, &FingerGestureExecutor::OnFingerUp});
    r->Hover.Add({this, &FingerGestureExecutor::OnHover});
    _started = true;
}

void FingerGestureExecutor::StopExecutor() {
    // Reset before the driver check, so that a later BindTo and StartExecutor can subscribe again
    // even if the old driver has gone.
    _started = false;
    GestureRecognizers* r = recognizers();
    if (!r) return;
    r->Tap.Remove({this, &FingerGestureExecutor::OnTap});
    r->Drag.Remove({this, &FingerGestureExecutor::OnDrag});
    r->LongPress.Remove({this, &FingerGestureExecutor::OnLongPress});
    r->TwoFingerDrag.Remove({this, &FingerGestureExecutor::OnTwoFingers});
    r->FingerDown.Remove({this, &FingerGestureExecutor::OnFingerDown});
    r->FingerUp.Remove({this, &FingerGestureExecutor::OnFingerUp});
    r->Hover.Remove({this, &FingerGestureExecutor::OnHover});
}

GesturePhase FingerGestureExecutor::MapPhase(engine::GestureState state) {
    switch (state) {
        case engine::GestureState::Started:
            return GesturePhase::GesturePhaseStart;
        case engine::GestureState::InProgress:
            return GesturePhase::GesturePhaseProcess;
        // A failed gesture closes for the handler just as a completed one does; the handler cannot
        // tell them apart.
        case engine::GestureState::Failed:
        case engine::GestureState::Ended:
            return GesturePhase::GesturePhaseEnd;
        default:
            return GesturePhase::GesturePhaseStart;
    }
}

HoverPhase FingerGestureExecutor::MapHover(engine::GestureHoverPhase phase) {
    switch (phase) {
        case engine::GestureHoverPhase::None:
            return HoverPhase::Empty;
        case engine::GestureHoverPhase::Enter:
            return HoverPhase::Enter;
        case engine::GestureHoverPhase::Exit:
            return HoverPhase::Exit;
    }
    throw std::invalid_argument("phase");
}

void FingerGestureExecutor::OnFingerDown(const engine::FingerGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnDown(g.position, g.fingerIndex, g.selection);
}

void FingerGestureExecutor::OnFingerUp(const engine::FingerGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnUp(g.position, g.fingerIndex, g.selection);
}

void FingerGestureExecutor::OnTap(const engine::TapGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnTap(g.position, g.fingerIndex, g.selection);
}

void FingerGestureExecutor::OnDrag(const engine::DragGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnDrag(MapPhase(g.state), g.fingerIndex, g.selection, g.startPosition, g.position, g.totalMove);
}

void FingerGestureExecutor::OnTwoFingers(const engine::DragGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnTwoFingers(MapPhase(g.state), g.startPosition, g.position, g.totalMove);
}

void FingerGestureExecutor::OnLongPress(const engine::LongPressGesture& g) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnLongPress(g.position, g.selection, g.elapsedTime);
}

void FingerGestureExecutor::OnHover(const engine::HoverGesture& g) {
    // Hover uses the flag up, unlike the other callbacks: the first hover after a UI touch is
    // swallowed and clears it, and the next one is delivered.
    if (_lastTouchUI) {
        _lastTouchUI = false;
        return;
    }
    if (_handler) _handler->OnHover(MapHover(g.phase), g.selection, g.position);
}

void FingerGestureExecutor::OnSwipe(engine::Vector2 startPosition, SwipeDirection direction) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnSwipe(startPosition, direction);
}

void FingerGestureExecutor::OnPinch(engine::GestureState state, float delta) {
    if (_lastTouchUI || !_handler) return;
    // Only a delta above zero zooms in: 0.5 gives ZoomIn, while 0.0 and -0.5 both give ZoomOut.
    _handler->OnPinch(MapPhase(state), delta > 0.0f ? PinchDirection::ZoomIn : PinchDirection::ZoomOut);
}

void FingerGestureExecutor::OnWheelScroll(float delta) {
    if (_lastTouchUI || !_handler) return;
    _handler->OnWheelScroll(delta);
}

}  // namespace NorkCore
