#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A rect filled with a colour, optionally textured by a sprite (a PNG by resource path), and
/// optionally only partly drawn by `fillAmount` (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string_view TypeName() const override { return "Image"; }

    /// The sprite's resource path under assets/ without ".png"; empty for a plain colour.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    /// 0..1; values outside are clamped.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }

    /// For `Sliced`: the width in sprite pixels of the sprite's four edges, drawn unstretched
    /// (one pixel per canvas unit) while the middle stretches; 0 draws the sprite stretched.
    float spriteBorder() const { return _spriteBorder; }
    void SetSpriteBorder(float b) { _spriteBorder = b < 0 ? 0 : b; }

    /// The drawn part of `r` for Horizontal and Vertical fills (the whole rect otherwise).
    Rect FilledRect(const Rect& r) const;
    /// Whether only part of the rect is drawn.
    bool isPartial() const { return _type == Type::Filled && _fillAmount < 1.0f; }

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _spriteBorder = 0.0f;
};

}  // namespace engine::ui
