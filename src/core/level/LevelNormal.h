#pragma once
#include "core/level/LevelBase.h"

/// The level kind every template carries: a level passed by collecting stars.
class LevelNormal : public LevelBase {
public:
    std::string_view TypeName() const override { return "LevelNormal"; }
    /// Collected stars that open the level-pass gate.
    int PassStartCount = 1;
};
