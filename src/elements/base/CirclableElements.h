#pragma once
#include "elements/base/GroundElementBase.h"
#include "snake/ICirclable.h"

/// A ground element a loop can enclose. Hidden when created and shown when first enclosed;
/// elements that are visible from the start (monsters, stones) replace the creation step.
class CirclableElements : public GroundElementBase, public ICirclable {
public:
    /// The object's position; (9999, 9999, 9999) once the object is gone.
    engine::Vector3 GetPosition() override;
    void Awake() override;
    void BeCircled(float ap) override;
    bool CanCheckCircle() override { return true; }
};
