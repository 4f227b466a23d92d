#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace MovementTrack {

/// Base of the ground elements' movers: remembers its own scene object at creation.
class MovementComponent : public engine::Component {
public:
    void Awake() override;

protected:
    engine::Ref<engine::GameObject> _gameObject;
};

}  // namespace MovementTrack
