/*
 * Hands the level's object to its owning scene for destruction; this component goes with it.
 */
#include "core/level/LevelBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void LevelBase::Clear() {
    gameObject().scene().Destroy(&gameObject());
}
