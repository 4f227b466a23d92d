#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine::ui {

/// Scales a root canvas with the screen: the canvas is `referenceResolution` units in size when
/// the screen matches it; `matchWidthOrHeight` 0 follows the width, 1 the height.
class CanvasScaler : public Component {
public:
    std::string_view TypeName() const override { return "CanvasScaler"; }

    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 v);
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);

    /// W / RW × (1 − m) + H / RH × m for a screen of W × H pixels.
    float ScaleFactorFor(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 1.0f;
};

}  // namespace engine::ui
