#pragma once
#include <optional>
#include <string_view>

#include "core/config/ThunderConfig.h"
#include "core/level/bronRot.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

/// The designer-set description of one level, carried by the root of its template
/// ("Levels/" + id): arena size, thunder settings, start point and heading, gate point and the
/// next-wave threshold.
class LevelBase : public engine::Component {
public:
    /// The level's id; set by the loader, not stored in the template.
    int LevelId = 0;
    engine::Vector2 levelSize{26, 26};
    /// The level's own thunder settings; empty means the default record.
    std::optional<ThunderConfig> ThunderData;
    engine::Vector3 bronPoint;
    engine::Vector3 passPoint;
    bronRot bronRotate = bronRot::up;
    int NextMonsterWaveCondition = 2;

    /// Destroys the level's scene object with everything under it.
    void Clear();
};
