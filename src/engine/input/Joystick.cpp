/*
 * Reduces touch, script, controller and keyboard input to one deflection per frame. Pointer
 * changes arrive through OnPointer, which only records the holding finger and its position; Update
 * later turns that record, or another source, into the deflection and raises the move or release
 * event. baseCenter and thumbPosition derive the drawing layout from the same state.
 */
#include "engine/input/Joystick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/JoystickView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Joystick::OnEnable() {
    if (!_subscribed) {
        Input::Instance().PointerEvents.Add({this, &Joystick::OnPointer});
        _subscribed = true;
    }
}

// Resets without raising OnJoystickRelease: with _wasMoving cleared, the next Update has no
// movement to end.
void Joystick::OnDisable() {
    if (_subscribed) {
        Input::Instance().PointerEvents.Remove({this, &Joystick::OnPointer});
        _subscribed = false;
    }
    _finger = -1;
    _deflection = {};
    _wasMoving = false;
}

// Without a current event system the test falls back to Input's own. A hit whose object is gone is
// ignored.
bool Joystick::BlockedByUi(Vector2 p) const {
    Input& input = Input::Instance();
    const ui::EventSystem* es = ui::EventSystem::current();
    if (!es) return input.IsOverUi(p);
    // The stick's own graphics (its base and thumb images) do not block it.
    for (const auto& hit :
         es->RaycastAll(ui::EventSystem::FromWindowPixels(p.x, p.y, input.screenSize().y))) {
        const GameObject* go = hit.gameObject.Get();
        if (go && !go->transform().IsChildOf(&transform()) && go != &gameObject()) return true;
    }
    return false;
}

// Edges are inclusive. On a 540x960 screen, areaMin.y = 0.5 accepts y from 480 down.
bool Joystick::InArea(Vector2 p) const {
    const Vector2 s = Input::Instance().screenSize();
    return p.x >= areaMin.x * s.x && p.x <= areaMax.x * s.x && p.y >= areaMin.y * s.y &&
           p.y <= areaMax.y * s.y;
}

Vector2 Joystick::baseCenter() const {
    if (_finger >= 0) return _base;
    const Vector2 s = Input::Instance().screenSize();
    return {restPosition.x * s.x, restPosition.y * s.y};
}

// Built from the limited deflection, not the finger, so the thumb stays within `radius` and also
// follows keys or a controller. y is subtracted because window y runs down: base (270, 768),
// radius 100 and deflection (0, 1) give (270, 668).
Vector2 Joystick::thumbPosition() const {
    const Vector2 b = baseCenter();
    return {b.x + _deflection.x * radius, b.y - _deflection.y * radius};
}

void Joystick::OnPointer(const PointerChange& e) {
    switch (e.kind) {
        case PointerChange::Kind::Down:
            // The first finger keeps the stick; further ones are ignored until it lifts.
            if (_finger >= 0 || !InArea(e.position) || BlockedByUi(e.position)) return;
            _finger = e.fingerId;
            _base = dynamic ? e.position : baseCenter();
            _thumb = e.position;
            return;
        case PointerChange::Kind::Move:
            if (e.fingerId == _finger) _thumb = e.position;
            return;
        case PointerChange::Kind::Up:
            if (e.fingerId == _finger) _finger = -1;
            return;
        case PointerChange::Kind::Hover:
            return;
    }
}

void Joystick::Update() {
    Input& input = Input::Instance();
    Vector2 d;
    // A script value outranks a finger, but a zero one still falls through to the controller and
    // keyboard below.
    if (auto script = input.ScriptJoystick()) {
        d = *script;
    } else if (_finger >= 0) {
        const float r = radius > 1e-3f ? radius : 1.0f;
        // With r = 100, base (200, 700) and thumb (230, 660) give (0.3, 0.4).
        d = Vector2{(_thumb.x - _base.x) / r, -(_thumb.y - _base.y) / r};  // screen y runs down
        if (d.magnitude() > 1.0f) d = d.normalized();
    }
    // Tested before the dead zone, so a finger 2 pixels off a 100-pixel base (0.02) still shuts
    // out the controller and keyboard, then counts as centre.
    if (d.sqrMagnitude() == 0.0f && useController) d = input.ControllerStick();
    if (d.sqrMagnitude() == 0.0f && useKeyboard) d = input.KeyboardStick();
    if (d.magnitude() < deadZone) d = {};
    // Stored before the events, so handlers calling deflection() see this frame's value.
    _deflection = d;
    if (d.sqrMagnitude() > 0.0f) {
        _wasMoving = true;
        OnJoystickMove.Invoke(d);
    } else if (_wasMoving) {
        _wasMoving = false;
        OnJoystickRelease.Invoke();
    }
}

void RegisterInputComponents() {
    // The quoted keys are independent of the member names; renaming a member leaves the data key
    // unchanged.
    ComponentRegistry::Instance().Register<Joystick>("Joystick", [](Joystick& j, const FieldReader& f) {
        j.radius = f.Float("radius", j.radius);
        j.deadZone = f.Float("deadZone", j.deadZone);
        j.dynamic = f.Bool("dynamic", j.dynamic);
        j.restPosition = f.Vec2("restPosition", j.restPosition);
        j.areaMin = f.Vec2("areaMin", j.areaMin);
        j.areaMax = f.Vec2("areaMax", j.areaMax);
        j.useKeyboard = f.Bool("useKeyboard", j.useKeyboard);
        j.useController = f.Bool("useController", j.useController);
    });
    ComponentRegistry::Instance().Register<JoystickView>(
        "JoystickView", [](JoystickView& v, const FieldReader& f) {
            v.basePath = f.String("basePath", v.basePath);
            v.thumbPath = f.String("thumbPath", v.thumbPath);
            v.keepClear = f.Vec2("keepClear", v.keepClear);
            v.keepClearRadius = f.Float("keepClearRadius", v.keepClearRadius);
            v.clearAlpha = f.Float("clearAlpha", v.clearAlpha);
        });
}

}  // namespace engine
