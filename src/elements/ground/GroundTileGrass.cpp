/*
 * Shows the look with one randomly picked child variant on and the other listed ones off; hiding
 * turns them all off before the base class hides the look's own object.
 */
#include "elements/ground/GroundTileGrass.h"

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void GroundTileGrass::Appear() {
    GroundTileCommon::Appear();
    if (GrassList.empty()) return;
    const int pick = engine::Context::Current().random().Range(0, static_cast<int>(GrassList.size()));
    for (std::size_t i = 0; i < GrassList.size(); ++i) {
        // A name without a child is skipped, so if that one was picked, no variant shows.
        if (engine::Transform* t = transform().Find(GrassList[i]))
            t->gameObject().SetActive(static_cast<int>(i) == pick);
    }
}

void GroundTileGrass::Disappear() {
    for (const std::string& name : GrassList) {
        if (engine::Transform* t = transform().Find(name)) t->gameObject().SetActive(false);
    }
    GroundTileCommon::Disappear();
}
