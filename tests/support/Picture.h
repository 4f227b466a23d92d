#pragma once
#include <stb_image.h>

#include <cstddef>
#include <string>

namespace testsupport {

/// A PNG read back as RGBA pixels, rows top-down as the file stores them.
struct Picture {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;

    explicit Picture(const std::string& file) {
        int channels = 0;
        // The engine's texture loader turns stb's flip on for itself (and sets it again before
        // each of its loads); a picture read in the same process must come top-down.
        stbi_set_flip_vertically_on_load(0);
        pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    }
    ~Picture() { stbi_image_free(pixels); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return pixels != nullptr; }
    const unsigned char* At(int x, int y) const {
        return pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace testsupport
