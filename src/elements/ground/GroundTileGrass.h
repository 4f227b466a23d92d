#pragma once
#include <string>
#include <vector>

#include "elements/ground/GroundTileCommon.h"

/// The grass look of a tile: shows one of its grass variants, chosen at random each time.
class GroundTileGrass : public GroundTileCommon {
public:
    std::string_view TypeName() const override { return "GroundTileGrass"; }
    void Appear() override;
    void Disappear() override;

    /// Names of the child objects holding the variants.
    std::vector<std::string> GrassList;
};
