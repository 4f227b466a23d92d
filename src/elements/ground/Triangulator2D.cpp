#include "elements/ground/Triangulator2D.h"

#include <algorithm>
#include <limits>

namespace {

float Cross(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Why an ear test of the corner in the middle last failed: the corners around it then, and the
// corner found inside (none when the three do not turn left).
struct Refusal {
    int before = -1;
    int after = -1;
    int inside = -1;
};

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
    // The remaining corners' points in walking order, beside V, so a test reads them in a row.
    std::vector<engine::Vector2> P(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        P[static_cast<std::size_t>(i)] = _points[static_cast<std::size_t>(V[static_cast<std::size_t>(i)])];

    // An ear test repeated on the same three corners fails again while the corner that was inside
    // them is still there (the same points give the same float results), so it is answered from
    // here instead of a new scan. Cutting corners only ever removes points, so nothing else can
    // change the answer: the triangles are exactly those of the plain scan, found sooner.
    std::vector<Refusal> refused(static_cast<std::size_t>(n));
    std::vector<char> cut(static_cast<std::size_t>(n), 0);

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
        const int iu = V[static_cast<std::size_t>(u)], iv = V[static_cast<std::size_t>(v)],
                  iw = V[static_cast<std::size_t>(w)];
        Refusal& last = refused[static_cast<std::size_t>(iv)];
        if (last.before == iu && last.after == iw &&
            (last.inside < 0 || !cut[static_cast<std::size_t>(last.inside)])) {
            continue;
        }
        const int inside = FindInside(u, v, w, nv, P);
        if (inside == kEar) {
            indices.push_back(iu);
            indices.push_back(iv);
            indices.push_back(iw);
            cut[static_cast<std::size_t>(iv)] = 1;
            V.erase(V.begin() + v);
            P.erase(P.begin() + v);
            --nv;
            count = 2 * nv;
        } else {
            last = {iu, iw, inside == kNotConvex ? -1 : V[static_cast<std::size_t>(inside)]};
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

int Triangulator2D::FindInside(int u, int v, int w, int n, const std::vector<engine::Vector2>& P) {
    const engine::Vector2 A = P[static_cast<std::size_t>(u)];
    const engine::Vector2 B = P[static_cast<std::size_t>(v)];
    const engine::Vector2 C = P[static_cast<std::size_t>(w)];
    // A strictly left turn; collinear corners are never ears, so no zero-area triangle appears.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::min())
        return kNotConvex;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, P[static_cast<std::size_t>(p)])) return p;
    }
    return kEar;
}

bool Triangulator2D::InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                    engine::Vector2 p) {
    return Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f && Cross(b - a, p - a) >= 0.0f;
}
