#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/ui/FrameAnimationBase.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace NorkCore {

/// Frame animation drawn into the sprite renderer on its object; it plays forward while some
/// camera sees it and stops at frame 0 when none does.
class SpriteFrameAnimation : public FrameAnimationBase {
public:
    std::string_view TypeName() const override { return "SpriteFrameAnimation"; }

    void OnBecameVisible() override { Play(); }
    void OnBecameInvisible() override { Stop(); }

protected:
    void ShowFrame(int index) override;

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    /// Decoded frames, loaded on first show (null where a file is missing).
    std::vector<std::shared_ptr<engine::Texture>> _textures;
    std::vector<bool> _loaded;
};

}  // namespace NorkCore
