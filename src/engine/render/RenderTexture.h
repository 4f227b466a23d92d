#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// An off-screen colour + depth target a camera can render into. The renderer makes its GL
/// objects when the texture is first drawn to and copies the result back to `pixels()` (RGBA8,
/// rows bottom to top) after each render.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    std::uint64_t id() const { return _id; }
    /// How many times a camera has rendered into it.
    int renderCount() const { return _renderCount; }
    void CountRender() { ++_renderCount; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    int _renderCount = 0;
};

}  // namespace engine
