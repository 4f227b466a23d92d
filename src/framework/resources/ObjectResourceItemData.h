#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "framework/resources/ResourceItemData.h"

namespace NorkCore {

/// A world object's resource entry, with its footprint.
struct ObjectResourceItemData : ResourceItemData {
    std::string Substitute;
    int Width = 0;
    int Height = 0;
    int Length = 0;

    /// (Width, Height, Length).
    engine::Vector3 GetSize() const {
        return {static_cast<float>(Width), static_cast<float>(Height), static_cast<float>(Length)};
    }
};

}  // namespace NorkCore
