#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Joystick;
namespace ui {
class Graphic;
}

/// Draws the on-screen stick: places its two child images (base and thumb) where the stick on
/// the same object has them, shown while a finger holds it (always, for a stick that does not
/// follow the finger).
///
/// The camera keeps the snake's head near one spot of the screen (`keepClear`), and a finger
/// often lands right there; a ring drawn on top would hide the head. So each image fades towards
/// `clearAlpha` of its own opacity as it comes over that spot: fully faded when its centre is
/// within half its radius of it, fully shown once its rim clears a circle of `keepClearRadius`
/// around it. Only the drawing changes; the stick's input is the same wherever it is.
class JoystickView : public Component {
public:
    std::string_view TypeName() const override { return "JoystickView"; }

    std::string basePath = "Base";
    std::string thumbPath = "Thumb";
    /// The spot to keep visible, as fractions of the screen (x right, y down).
    Vector2 keepClear{0.5f, 0.5f};
    /// Radius of the area around that spot, as a fraction of the screen's width.
    float keepClearRadius = 0.08f;
    /// What is left of an image's opacity right over the spot (0 hides it, 1 never fades).
    float clearAlpha = 0.2f;

    void Start() override;
    void LateUpdate() override;

    /// Opacity factor (clearAlpha to 1) of an image of `radius` window pixels centred at
    /// `centre`, on a screen of `screen` pixels.
    float FadeAt(Vector2 centre, float radius, Vector2 screen) const;

private:
    struct Part {
        Ref<GameObject> object;
        Ref<ui::Graphic> graphic;
        float alpha = 1.0f;  // the image's own opacity
    };
    void Place(Part& part, Vector2 windowPixels, float radius, bool shown, Vector2 screen);

    Ref<Joystick> _stick;
    Part _base;
    Part _thumb;
};

}  // namespace engine
