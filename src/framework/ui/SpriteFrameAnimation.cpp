#include "framework/ui/SpriteFrameAnimation.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace NorkCore {

void SpriteFrameAnimation::ShowFrame(int index) {
    if (!_renderer) _renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    const auto i = static_cast<std::size_t>(index);
    if (_textures.size() != SpriteFrames.size()) {
        _textures.assign(SpriteFrames.size(), nullptr);
        _loaded.assign(SpriteFrames.size(), false);
    }
    if (!_loaded[i]) {
        _loaded[i] = true;
        std::string error;
        if (auto file = engine::Resources::Resolve(SpriteFrames[i], ".png", &error)) {
            _textures[i] = engine::Texture::LoadPng(*file, &error);
        }
        if (!_textures[i]) {
            engine::Log::Error("SpriteFrameAnimation: frame \"{}\" of {} not loaded: {}", SpriteFrames[i],
                               gameObject().name(), error);
        }
    }
    if (_textures[i]) renderer->sprite = _textures[i];
}

}  // namespace NorkCore
