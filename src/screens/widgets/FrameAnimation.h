#pragma once
#include "engine/scene/Ref.h"
#include "framework/ui/FrameAnimationBase.h"

namespace engine::ui {
class Image;
}

/// Frame animation drawn into the UI image on its object.
class FrameAnimation : public NorkCore::FrameAnimationBase {
public:
    std::string_view TypeName() const override { return "FrameAnimation"; }

protected:
    void ShowFrame(int index) override;

private:
    engine::Ref<engine::ui::Image> _image;
};
