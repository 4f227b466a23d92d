#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Joystick;

/// Draws the on-screen stick: places its two child images (base and thumb) where the stick on
/// the same object has them, shown while a finger holds it (always, for a stick that does not
/// follow the finger).
class JoystickView : public Component {
public:
    std::string_view TypeName() const override { return "JoystickView"; }

    std::string basePath = "Base";
    std::string thumbPath = "Thumb";

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Joystick> _stick;
    Ref<GameObject> _base;
    Ref<GameObject> _thumb;
};

}  // namespace engine
