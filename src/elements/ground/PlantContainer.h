#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

/// A grid of grass objects centred on the origin; a loop hides the grass it encloses.
class PlantContainer : public engine::Component {
public:
    std::string_view TypeName() const override { return "PlantContainer"; }
    void Start() override;
    /// Makes Row x Column grass objects under the container.
    void Create();
    /// Hides every grass object inside the polygon.
    void CheckGrass(const std::vector<engine::Vector3>& vector3s);

    std::shared_ptr<const engine::Template> Grass;
    int Column = 20;
    int Row = 20;
    float Width = 5;
    float Height = 5;
    std::vector<engine::Ref<engine::GameObject>> grassList;
};
