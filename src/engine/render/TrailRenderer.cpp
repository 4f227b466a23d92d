/*
 * Records where the object has been as a queue of timed points, oldest in front. Each late update
 * drops expired points before adding a new one, and ages use the same clock as birth times.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

float TrailRenderer::Now() const {
    return useUnscaledTime ? Time::unscaledTime() : Time::time();
}

float TrailRenderer::AgeOf(const Point& p) const {
    // A lifetime of zero or less counts as fully aged, which also avoids dividing by zero.
    return time <= 0.0f ? 1.0f : std::clamp((Now() - p.born) / time, 0.0f, 1.0f);
}

void TrailRenderer::LateUpdate() {
    const float now = Now();
    while (!_points.empty() && now - _points.front().born >= time) _points.pop_front();
    // Expiry has already run, so a trail that stops emitting still fades away.
    if (!emitting) return;
    Vector3 p = transform().position();
    if (_points.empty() || Vector3::Distance(_points.back().position, p) >= minVertexDistance) {
        _points.push_back({p, now});
    }
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), {});
    // Padding by the larger width covers the ribbon whichever way it faces.
    float w = std::max(startWidth, endWidth);
    for (const auto& p : _points) {
        b.Encapsulate(p.position - Vector3{w, w, w});
        b.Encapsulate(p.position + Vector3{w, w, w});
    }
    return b;
}

}  // namespace engine
