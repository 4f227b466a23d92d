#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

/// One power-up's countdown icon: its fill "Image" empties over the power-up's duration on
/// game time, and the icon hides when it is empty.
class UIPropItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIPropItem"; }

    void PropStart(float durationtime);
    float Duration() const { return _duration; }
    engine::ui::Image* Fill();
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Image> _fill;
    float _duration = 0;
    engine::TweenPtr _tween;
};
