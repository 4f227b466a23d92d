/*
 * Stores the owning object; overriding movers call this Awake first.
 */
#include "elements/movement/MovementComponent.h"

#include "engine/scene/GameObject.h"

namespace MovementTrack {

void MovementComponent::Awake() {
    _gameObject = &gameObject();
}

}  // namespace MovementTrack
