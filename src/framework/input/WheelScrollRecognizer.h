#pragma once
#include <string_view>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace NorkCore {

/// Raises `WheelScrollEvent` with the mouse wheel's movement in frames where the global touch
/// filter accepts finger 3 at the zero position (so, with the gesture executor's filter, only
/// while a touch outside the UI is on the screen).
class WheelScrollRecognizer : public engine::Component {
public:
    std::string_view TypeName() const override { return "WheelScrollRecognizer"; }

    engine::Event<float> WheelScrollEvent;

    void Update() override;
};

}  // namespace NorkCore
