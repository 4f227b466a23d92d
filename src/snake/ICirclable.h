#pragma once
#include "engine/math/Vector3.h"

/// Anything a closed loop of the snake can enclose.
class ICirclable {
public:
    virtual ~ICirclable() = default;
    /// Where the element stands; only x and z are tested.
    virtual engine::Vector3 GetPosition() = 0;
    /// The element was enclosed by a loop; `ap` is the damage.
    virtual void BeCircled(float ap) = 0;
    /// Whether the element takes part in enclosure tests right now.
    virtual bool CanCheckCircle() = 0;
};
