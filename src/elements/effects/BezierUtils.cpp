/*
 * Evaluates a three-point curve and samples it at even steps of t.
 */
#include "elements/effects/BezierUtils.h"

engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                       engine::Vector3 p2) {
    // The three weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so p1 pulls the curve
    // without lying on it.
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Vector3> BezierUtils::GetBeizerList(engine::Vector3 p0, engine::Vector3 p1,
                                                        engine::Vector3 p2, int count) {
    std::vector<engine::Vector3> out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    // Starting at 1 leaves p0 out: a count of 4 gives t = 0.25, 0.5, 0.75 and then p2.
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // The last point is the end exactly, whatever the rounding of t.
        out.push_back(i == count ? p2 : CalculateCubicBezierPoint(t, p0, p1, p2));
    }
    return out;
}
