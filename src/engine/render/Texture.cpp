#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/RegularFile.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 255),
      _id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    if (const std::error_code ec = RegularFile::Read(file, bytes)) {
        if (error) *error = file.string() + ": " + RegularFile::Describe(ec);
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        if (error)
            *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    std::memcpy(t->_pixels.data(), data, t->_pixels.size());
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::SoftDot(int size) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Distance from the centre in units of the radius, sampled at pixel centres. For size
            // 2 each pixel lies 0.707 away, so a is 0.293 and the stored alpha is 22.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            t->_pixels[(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * a * 255));
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    return std::make_shared<Texture>(1, 1);
}

}  // namespace engine
