#pragma once
#include <vector>

#include "engine/math/Vector2.h"

/// Ear-clipping triangulation of a simple polygon given as 2-D points.
class Triangulator2D {
public:
    explicit Triangulator2D(std::vector<engine::Vector2> points) : _points(std::move(points)) {}

    /// Triangle corner indices into the points, three per triangle, all wound the same way
    /// whichever way the polygon runs. A polygon that is not simple stops after a bounded number
    /// of fruitless attempts and returns the triangles found so far.
    std::vector<int> Triangulate() const;

private:
    float Area() const;
    static constexpr int kEar = -1;
    static constexpr int kNotConvex = -2;
    /// The ear test of corners `u`, `v`, `w` (positions in `P`, the `n` remaining corners'
    /// points): `kEar`, `kNotConvex`, or the position of the first corner inside the triangle.
    static int FindInside(int u, int v, int w, int n, const std::vector<engine::Vector2>& P);
    static bool InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 p);

    std::vector<engine::Vector2> _points;
};
