#pragma once
#include <algorithm>

#include "engine/math/Vector2.h"

namespace engine::ui {

/// An axis-aligned rectangle (UI rects in local units, screen rects in pixels, y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(Vector2 a, Vector2 b) {
        Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }

    /// Inclusive of the edges, as pointer hits on a widget's border count.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect& o) const { return min() == o.min() && max() == o.max(); }
};

/// Maps a rect transform's local units to screen pixels: screen = offset + local * scale.
struct Affine2 {
    Vector2 offset;
    Vector2 scale = Vector2::one();

    Vector2 Apply(Vector2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    /// Nothing useful when a scale is 0; callers check `Invertible` first.
    Vector2 Invert(Vector2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
    bool Invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }
    Rect Apply(const Rect& r) const { return Rect::MinMax(Apply(r.min()), Apply(r.max())); }
    /// This mapping followed by a child's local placement at `pivot` with `childScale`.
    Affine2 Then(Vector2 pivot, Vector2 childScale) const {
        return {Apply(pivot), {scale.x * childScale.x, scale.y * childScale.y}};
    }
};

/// Where content sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Horizontal (0, 0.5, 1) and vertical (1 = top, 0.5, 0 = bottom) fractions of an anchor.
inline Vector2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
