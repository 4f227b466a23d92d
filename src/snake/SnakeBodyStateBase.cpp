/*
 * Binds a state to its body and that body's transform; a null body clears both.
 */
#include "snake/SnakeBodyStateBase.h"

#include "engine/scene/Transform.h"
#include "snake/SnakeBody.h"

void SnakeBodyStateBase::Init(SnakeBody* body) {
    _bodyEntity = body;
    _transform = body ? &body->transform() : nullptr;
}
