/*
 * Moves a value along a polyline at a speed set by distance, not by point count. Startup reads the
 * start position, lays out the samples and sums their lengths; PointAt then turns a fraction of
 * the total length into a position, and Apply hands that to the setter. The samples are empty
 * until Startup has run.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>

namespace engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

std::shared_ptr<PathTweener> PathTweener::Create(Getter getter, Setter setter, std::vector<Vector3> points,
                                                 float duration, PathType type, int resolution) {
    // The constructor is protected, so make_shared could not reach it.
    std::shared_ptr<PathTweener> t(
        new PathTweener(std::move(getter), std::move(setter), std::move(points), duration, type, resolution));
    Register(t);
    return t;
}

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> points, float duration,
                         PathType type, int resolution)
    : Tween(duration),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _points(std::move(points)),
      _type(type),
      _resolution(std::max(1, resolution)) {}

void PathTweener::Startup() {
    std::vector<Vector3> all;
    all.push_back(_getter ? _getter() : Vector3::zero());
    all.insert(all.end(), _points.begin(), _points.end());
    _samples.clear();
    // Two points have no neighbours to bend the line, so they stay a straight segment.
    if (_type == PathType::Linear || all.size() < 3) {
        _samples = all;
    } else {
        _samples.push_back(all.front());
        const std::size_t n = all.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // The first and last segments lack an outer neighbour and repeat their own end point
            // instead.
            Vector3 p0 = all[i == 0 ? 0 : i - 1];
            Vector3 p3 = all[i + 2 < n ? i + 2 : n - 1];
            // Starts at 1 because the segment's first point is already stored. Three points at
            // resolution 10 give 1 + 2 * 10 = 21 samples.
            for (int s = 1; s <= _resolution; ++s) {
                _samples.push_back(
                    CatmullRom(p0, all[i], all[i + 1], p3, static_cast<float>(s) / _resolution));
            }
        }
    }
    _lengths.assign(_samples.size(), 0.0f);
    for (std::size_t i = 1; i < _samples.size(); ++i) {
        _lengths[i] = _lengths[i - 1] + Vector3::Distance(_samples[i - 1], _samples[i]);
    }
}

Vector3 PathTweener::PointAt(float t) const {
    if (_samples.empty()) return Vector3::zero();
    const float total = Length();
    // A path without length would divide by zero below, so it jumps to the last sample once t is
    // above 0.
    if (_samples.size() == 1 || total <= 0.0f) return t <= 0.0f ? _samples.front() : _samples.back();
    if (t <= 0.0f) return _samples.front();
    if (t >= 1.0f) return _samples.back();
    const float at = t * total;
    // Finds the first sample beyond the wanted distance. With lengths 0, 2, 6 and a distance of 3,
    // i is 2 and f is (3 - 2) / 4 = 0.25. As the first length is 0, i is at least 1 and i - 1 is
    // valid.
    auto it = std::upper_bound(_lengths.begin(), _lengths.end(), at);
    std::size_t i = static_cast<std::size_t>(it - _lengths.begin());
    if (i >= _samples.size()) return _samples.back();
    const float seg = _lengths[i] - _lengths[i - 1];
    const float f = seg > 0.0f ? (at - _lengths[i - 1]) / seg : 1.0f;
    return Vector3::LerpUnclamped(_samples[i - 1], _samples[i], f);
}

void PathTweener::Apply(float eased, int) {
    // PointAt stops at both ends, so an ease that overshoots rests on the end point instead of
    // leaving the path.
    if (_setter) _setter(PointAt(eased));
}

}  // namespace engine
