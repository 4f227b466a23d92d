#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Something drawn on a canvas: a coloured rect (Image) or a text. Graphics are the targets of
/// pointer raycasts unless `raycastTarget` is off; a transparent graphic still takes hits.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    /// Colour multiplier set by a selectable's transition (pressed, highlighted, disabled).
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) {
        if (v == _raycastTarget) return;
        _raycastTarget = v;
        MarkUiChanged();
    }
    /// Shortcut for the colour's alpha (fades).
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }

    RectTransform* rectTransform() const { return AsRect(transform()); }

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
};

}  // namespace engine::ui
