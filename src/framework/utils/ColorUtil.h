#pragma once
#include <cstdint>

#include "engine/math/Color.h"

namespace NorkCore {

/// Colours from packed integers.
class ColorUtil {
public:
    /// Red, green and blue from bits 16-23, 8-15 and 0-7, each over 255; alpha 1.
    static engine::Color GetColor(std::int32_t colorValue);
};

}  // namespace NorkCore
