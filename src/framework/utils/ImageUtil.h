#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace NorkCore {

/// A decoded image ready to become a sprite: RGBA pixels, rows top first, and the sprite's
/// pivot (its centre).
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    engine::Vector2 pivot{0.5f, 0.5f};
};

/// Sprites from image bytes (PNG, JPEG, ... as the decoder reads them).
class ImageUtil {
public:
    /// The image over the whole decoded texture; nothing for empty or undecodable bytes. The
    /// requested size is only the texture's starting size: the decoder sets the real one.
    static std::optional<DecodedImage> CreateSprite(std::span<const std::uint8_t> bytes,
                                                    engine::Vector2 size = {2.0f, 2.0f});
    /// The same from a file; nothing when the file does not exist or cannot be read.
    static std::optional<DecodedImage> CreateSprite(const std::string& filePath,
                                                    engine::Vector2 size = {2.0f, 2.0f});
};

}  // namespace NorkCore
