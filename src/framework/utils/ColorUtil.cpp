/*
 * Unpacks a colour integer by shifting and masking; the top byte is ignored, so 0xFF0000 is opaque
 * red.
 */
#include "framework/utils/ColorUtil.h"

namespace NorkCore {

engine::Color ColorUtil::GetColor(std::int32_t colorValue) {
    const auto v = static_cast<std::uint32_t>(colorValue);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

}  // namespace NorkCore
