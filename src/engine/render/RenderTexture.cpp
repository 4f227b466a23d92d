/*
 * Creates a CPU-side target: sizes are raised to at least 1, pixels start zeroed, and an atomic
 * counter numbers it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextRenderTextureId{1};
}

RenderTexture::RenderTexture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0),
      _id(g_nextRenderTextureId++) {}

}  // namespace engine
