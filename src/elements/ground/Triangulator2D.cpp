#include "elements/ground/Triangulator2D.h"

#include <algorithm>
#include <limits>

namespace {
float Cross(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

std::vector<int> Triangulator2D::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(_points.size());
    if (n < 3) return indices;

    // Walk the corners counter-clockwise whatever the input winding.
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area() > 0) {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = i;
    } else {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = (n - 1) - i;
    }

    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) break;  // not a simple polygon
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator2D::Area() const {
    const std::size_t n = _points.size();
    float a = 0.0f;
    for (std::size_t p = n - 1, q = 0; q < n; p = q++) a += Cross(_points[p], _points[q]);
    return a * 0.5f;
}

bool Triangulator2D::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const engine::Vector2 A = _points[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const engine::Vector2 B = _points[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const engine::Vector2 C = _points[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    // A strictly left turn; collinear corners are never ears, so no zero-area triangle appears.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::min())
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, _points[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])]))
            return false;
    }
    return true;
}

bool Triangulator2D::InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                    engine::Vector2 p) {
    return Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f && Cross(b - a, p - a) >= 0.0f;
}
