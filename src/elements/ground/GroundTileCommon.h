#pragma once
#include "engine/scene/Component.h"

/// One look of a ground tile (empty, grass, burnt).
class GroundTileCommon : public engine::Component {
public:
    std::string_view TypeName() const override { return "GroundTileCommon"; }
    virtual void Appear();
    virtual void Disappear();
};
