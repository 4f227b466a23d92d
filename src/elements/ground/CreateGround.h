#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

/// Makes the flat ground patches: the green patch of a closed loop and the scorch mark of a
/// thunder strike, as meshes built from polygons in level-relative coordinates.
class CreateGround : public engine::Component {
public:
    std::string_view TypeName() const override { return "CreateGround"; }
    /// Creates the one instance from the "CreateGround" template on first call.
    static CreateGround& CreateGroundTools();
    /// The instance, or null before CreateGroundTools.
    static CreateGround* Instance();

    /// A new level of this size is in play.
    void Restart(float sizeX, float sizeZ);
    /// A patch shaped like the loop (null when the polygon has no area or no template is set).
    engine::GameObject* CreateGreen(const std::vector<engine::Vector3>& points);
    /// A 4 x 4 scorch mark centred on pos.
    engine::GameObject* CreateThunder(engine::Vector3 pos);
    /// A copy of `prefab` carrying the polygon's mesh (the part inside the arena), shown, scaled by
    /// the arena size so the level-relative mesh lies over the polygon at world scale.
    engine::GameObject* CreateBrush(const std::vector<engine::Vector3>& points,
                                    const std::shared_ptr<const engine::Template>& prefab);

    std::shared_ptr<const engine::Template> demoGreen;
    std::shared_ptr<const engine::Template> demoThunder;
    engine::Vector2 levelSize{26, 26};
};
