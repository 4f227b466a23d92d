/*
 * Lays out a centred grid of grass objects at start and keeps references to them, so that a
 * polygon can later switch off those standing inside it.
 */
#include "elements/ground/PlantContainer.h"

#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "snake/MathUtils.h"

void PlantContainer::Start() {
    Create();
}

void PlantContainer::Create() {
    for (int i = 0; i < Row; ++i) {
        for (int j = 0; j < Column; ++j) {
            engine::GameObject* go = Grass ? engine::Instantiate(Grass, &transform())
                                           : &gameObject().scene().CreateGameObject("grass", &transform());
            if (!go) continue;
            // Half a cell in from the left edge, then one cell per column: 20 columns of width 5
            // run from 2.5 - 50 = -47.5 to 47.5.
            float x =
                Width * 0.5f - Width * static_cast<float>(Column) * 0.5f + Width * static_cast<float>(j);
            float z =
                Height * 0.5f - Height * static_cast<float>(Row) * 0.5f + Height * static_cast<float>(i);
            go->transform().SetLocalPosition({x, 0, z});
            grassList.emplace_back(go);
        }
    }
}

void PlantContainer::CheckGrass(const std::vector<engine::Vector3>& vector3s) {
    for (const auto& ref : grassList) {
        // Hidden grass stays in the list; nothing here shows it again.
        engine::GameObject* go = ref.Get();
        if (go && MathUtils::PolygonIsContainPoint(go->transform().position(), vector3s))
            go->SetActive(false);
    }
}
