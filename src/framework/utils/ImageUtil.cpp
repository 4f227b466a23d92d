#include "framework/utils/ImageUtil.h"

#include <stb/stb_image.h>

#include <climits>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"

namespace NorkCore {

std::optional<DecodedImage> ImageUtil::CreateSprite(std::span<const std::uint8_t> bytes, engine::Vector2) {
    if (bytes.empty()) return std::nullopt;
    // The decoder takes the length as an int, so a larger buffer must be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        engine::Log::Warning("image bytes could not be decoded: {}", stbi_failure_reason());
        return std::nullopt;
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<DecodedImage> ImageUtil::CreateSprite(const std::string& filePath, engine::Vector2 size) {
    std::string bytes;
    if (engine::RegularFile::Read(filePath, bytes)) return std::nullopt;
    return CreateSprite(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        size);
}

}  // namespace NorkCore
