#pragma once
#include <vector>

#include "engine/math/Vector3.h"

/// Points of quadratic Bezier curves.
class BezierUtils {
public:
    /// The point at `t` of the curve from p0 through the control p1 to p2.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2);
    /// `count` points at t = 1/count ... 1 (the start is left out, the last point is p2).
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 p0, engine::Vector3 p1,
                                                      engine::Vector3 p2, int count);
};
