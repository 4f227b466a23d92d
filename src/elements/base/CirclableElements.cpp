/*
 * Switches the element's object off on creation and on when circled; a position query during a
 * queued destroy yields a far-off point.
 */
#include "elements/base/CirclableElements.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Vector3 CirclableElements::GetPosition() {
    if (gameObject().IsDestroyQueued()) return {9999, 9999, 9999};
    return transform().position();
}

void CirclableElements::Awake() {
    gameObject().SetActive(false);
}

void CirclableElements::BeCircled(float) {
    gameObject().SetActive(true);
}
