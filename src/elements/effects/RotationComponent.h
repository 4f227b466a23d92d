#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

/// The axis a `RotationComponent` turns about, in its object's own frame.
enum class RotationAxis { X = 0, Y = 1, Z = 2 };
/// The sense of a `RotationComponent`'s turn (counter-clockwise negates the axis).
enum class RotationWise { Clockwise = 0, CounterClockWise = 1 };

/// Spins its object about one of its own axes at a steady rate on game time (stars, props, auras).
class RotationComponent : public engine::Component {
public:
    std::string_view TypeName() const override { return "RotationComponent"; }
    void Awake() override;
    void FixedUpdate() override;

    /// Degrees per second.
    float _speed = 1;
    RotationAxis Axis = RotationAxis::Z;
    RotationWise rotationWise = RotationWise::Clockwise;

    engine::Vector3 axis() const { return _axis; }

private:
    engine::Vector3 _axis{0, 0, 1};
};
