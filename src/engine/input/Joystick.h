#pragma once
#include <string_view>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerChange;

/// The on-screen steering stick. A finger (or the mouse) that goes down inside its area, away
/// from UI elements, takes the stick: the base appears there (or stays put when not `dynamic`)
/// and the deflection is the thumb's offset from the base over `radius`, at most length 1, with
/// x to the right and y up. While the deflection is not zero, `OnJoystickMove` is raised once
/// every frame. Arrow keys/WASD, the controller's left stick and the headless script drive the
/// same control. A hidden (inactive) or disabled stick reports nothing and lets go of its finger.
class Joystick : public Component {
public:
    std::string_view TypeName() const override { return "Joystick"; }

    /// Raised every frame with the deflection while it is held away from the centre.
    Event<Vector2> OnJoystickMove;
    /// Raised once when a held deflection returns to the centre.
    Event<> OnJoystickRelease;

    /// Base radius in pixels: the thumb offset of full deflection.
    float radius = 100.0f;
    /// Deflections shorter than this (as a fraction of full) count as the centre.
    float deadZone = 0.05f;
    /// The base follows where the finger lands; otherwise it stays at `restPosition`.
    bool dynamic = true;
    /// Where the base rests, as fractions of the screen (x right, y down).
    Vector2 restPosition{0.5f, 0.8f};
    /// The area that takes fingers, as fractions of the screen: min and max corners (y down).
    Vector2 areaMin{0.0f, 0.0f};
    Vector2 areaMax{1.0f, 1.0f};
    bool useKeyboard = true;
    bool useController = true;

    /// This frame's deflection (zero at rest).
    Vector2 deflection() const { return _deflection; }
    /// A finger or the mouse is holding the stick.
    bool isHeld() const { return _finger >= 0; }
    /// Layout for drawing, in window pixels: the base centre and the thumb.
    Vector2 baseCenter() const;
    Vector2 thumbPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPointer(const PointerChange& e);
    bool InArea(Vector2 position) const;
    bool BlockedByUi(Vector2 position) const;

    int _finger = -1;
    Vector2 _base;
    Vector2 _thumb;
    Vector2 _deflection;
    bool _wasMoving = false;
    bool _subscribed = false;
};

/// Registers the input component types ("Joystick": radius, deadZone, dynamic, restPosition,
/// areaMin, areaMax, useKeyboard, useController).
void RegisterInputComponents();

}  // namespace engine
