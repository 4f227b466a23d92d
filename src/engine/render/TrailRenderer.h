#pragma once
#include <deque>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RendererComponent.h"

namespace engine {

/// A ribbon behind a moving object: a point is recorded whenever the object has moved
/// `minVertexDistance` from the last one, and each point lives `time` seconds. Width and colour
/// run from the start values at the head to the end values at the tail; drawn facing the camera.
class TrailRenderer : public RendererComponent {
public:
    std::string_view TypeName() const override { return "TrailRenderer"; }

    struct Point {
        Vector3 position;
        float born = 0.0f;
    };

    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool useUnscaledTime = false;

    /// Drops every recorded point (used before an effect is replayed somewhere else).
    void Clear() { _points.clear(); }
    const std::deque<Point>& points() const { return _points; }
    int positionCount() const { return static_cast<int>(_points.size()); }
    /// Age fraction (0 at the head, 1 when the point expires).
    float AgeOf(const Point& p) const;

    Bounds bounds() const override;

protected:
    void LateUpdate() override;

private:
    float Now() const;
    std::deque<Point> _points;
};

}  // namespace engine
