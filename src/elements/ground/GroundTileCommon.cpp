/*
 * Shows or hides a look by switching its whole game object.
 */
#include "elements/ground/GroundTileCommon.h"

#include "engine/scene/GameObject.h"

void GroundTileCommon::Appear() {
    gameObject().SetActive(true);
}

void GroundTileCommon::Disappear() {
    gameObject().SetActive(false);
}
