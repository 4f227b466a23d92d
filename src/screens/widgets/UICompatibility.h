#pragma once
#include <string_view>

#include "engine/scene/Component.h"

/// The switch for how touch gestures treat UI elements, as the action of a designer-bound
/// control: with compatibility on, gestures that start over UI are still reported; with it off,
/// a finger that goes down on a UI element is ignored by the gesture recognisers until it lifts.
/// It switches the gesture package's own mode and leaves the run's touch filter alone.
class UICompatibility : public engine::Component {
public:
    std::string_view TypeName() const override { return "UICompatibility"; }

    /// Sets the run's UI-compatibility mode.
    static void SetCompatibility(bool on);
    /// The run's current mode (on until set).
    static bool IsCompatibility();
};
