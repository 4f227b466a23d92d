/*
 * Holds Triangulator2D to the exact index list that a simple ear clipping gives, order included.
 * Five fixed shapes pin both implementations to written-out results, and random loops then compare
 * the two with each other. The remaining tests check properties that do not depend on index order:
 * winding, area, triangle count, and an end for inputs that cannot be clipped fully.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "elements/ground/Triangulator2D.h"

using engine::Vector2;

namespace {

// Positive for counter-clockwise corners: (0,0), (1,0), (1,1) gives 0.5. `i` is the place of the
// triangle's first index in `t`, so callers step by 3.
float SignedArea(const std::vector<Vector2>& p, const std::vector<int>& t, std::size_t i) {
    Vector2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

/// Triangles as sets of point positions, so inputs with different index orders compare.
std::set<std::vector<std::pair<float, float>>> Shapes(const std::vector<Vector2>& p,
                                                      const std::vector<int>& t) {
    std::set<std::vector<std::pair<float, float>>> out;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        std::vector<std::pair<float, float>> tri;
        for (int k = 0; k < 3; ++k) tri.emplace_back(p[t[i + k]].x, p[t[i + k]].y);
        // Sorting the corners drops the order in which a triangle lists them, and with it the
        // winding. That is why the square test checks the sign of the area separately.
        std::sort(tri.begin(), tri.end());
        out.insert(tri);
    }
    return out;
}

/// The ear clipping as first written (one pass over every corner per ear, the index list
/// shifted on each cut): the order of attempts and the float tests that any faster version
/// must reproduce exactly.
std::vector<int> PlainEarClipping(const std::vector<Vector2>& pts) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    std::vector<int> indices;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return indices;
    float area = 0.0f;
    // Sums the cross products along the outline, starting with the closing edge from the last
    // point to the first. The sum is twice the signed area, and only its sign is used.
    for (int p = n - 1, q = 0; q < n; p = q++) area += cross(pts[p], pts[q]);
    std::vector<int> V(n);
    // Makes the walk counter-clockwise. A sum that is not positive, zero included, reverses the
    // list, so four clockwise points start as 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) V[i] = area * 0.5f > 0 ? i : (n - 1) - i;
    auto inside = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
        // The >= counts points on an edge or corner as inside, so a point that merely touches a
        // candidate ear blocks it.
        return cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f && cross(b - a, p - a) >= 0.0f;
    };
    auto snip = [&](int u, int v, int w, int nv) {
        Vector2 A = pts[V[u]], B = pts[V[v]], C = pts[V[w]];
        // Refuses reflex and collinear corners. Comparing with the smallest normal positive float
        // instead of 0 also refuses an exactly flat ear.
        if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::min())
            return false;
        for (int p = 0; p < nv; ++p) {
            // Skips by position in V and not by coordinates. A repeated point at another position
            // is still tested, lies on the ear's corner and blocks it.
            if (p == u || p == v || p == w) continue;
            if (inside(A, B, C, pts[V[p]])) return false;
        }
        return true;
    };
    int nv = n;
    // Allows two rounds of attempts without a cut. When they are used up, clipping stops with the
    // ears found so far, which is how crossing outlines end.
    int count = 2 * nv;
    // Starting at the last position makes the first attempt use u = n - 1, v = 0 and w = 1. For
    // the L below, (1,1) lies on the edge of that ear and blocks it, so the first cut is 0, 1, 2,
    // which is the tail of the expected list once reversed.
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) break;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (snip(u, v, w, nv)) {
            indices.insert(indices.end(), {V[u], V[v], V[w]});
            // The entries behind the cut move down by one, so v now stands at the old w, which
            // becomes the next u. If the last entry was cut, v equals nv and u wraps to 0.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // Reversing the whole list flips each triangle's winding and also puts the last ear first.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

/// A loop like the snake draws: a wobbly ring, optionally crossing itself, with repeated and
/// collinear points.
std::vector<Vector2> RandomLoop(std::mt19937& rng, int n, bool crossing) {
    std::uniform_real_distribution<float> wobble(0.6f, 1.4f);
    std::uniform_int_distribution<int> grid(-40, 40);
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // The radius runs from 4.8 to 11.2, so the ring is uneven but its angles still go round in
        // order.
        float r = 8.0f * wobble(rng);
        p.push_back({r * std::cos(a), r * std::sin(a)});
        if (i % 17 == 5) p.push_back(p.back());                                          // a repeated point
        if (i % 23 == 7) p.push_back({std::round(p.back().x), std::round(p.back().y)});  // near-collinear
    }
    if (crossing) {
        // Swaps disturb the order of the outline, and the new points lie on a half-unit grid
        // within 20 of the centre, which makes exact ties likely. 5 points get one round, 400
        // points get 21.
        for (int k = 0; k < 1 + n / 20; ++k) {
            std::swap(p[static_cast<std::size_t>(rng() % p.size())],
                      p[static_cast<std::size_t>(rng() % p.size())]);
            p[static_cast<std::size_t>(rng() % p.size())] = {0.5f * static_cast<float>(grid(rng)),
                                                             0.5f * static_cast<float>(grid(rng))};
        }
    }
    return p;
}

}  // namespace

TEST(Triangulator2D, KeepsTheTrianglesItHasAlwaysMade) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<int> triangles;
    } cases[] = {
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0, 5, 3, 3, 2, 0, 5, 4, 3, 2, 1, 0}},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         {0, 8, 5, 5, 4, 0, 0, 9, 8, 4, 1, 0, 0, 11, 9, 8, 7, 5, 4, 3, 1, 11, 10, 9, 7, 6, 5, 3, 2, 1}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {1, 2, 3}},
        {"figure eight", {{0, 0}, {2, 1}, {4, 0}, {4, 2}, {2, 1}, {0, 2}}, {}},
        {"crossing", {{0, 0}, {4, 0}, {4, 4}, {1, -1}, {0, 4}}, {3, 2, 1, 1, 0, 4}},
    };
    for (const Case& c : cases) {
        // The bow tie's signed area is 0, so its list starts reversed. The ear 3, 2, 1 is cut, the
        // remaining triangle winds the wrong way, and the reversed result is 1, 2, 3.
        EXPECT_EQ(Triangulator2D(c.points).Triangulate(), c.triangles) << c.name;
        EXPECT_EQ(PlainEarClipping(c.points), c.triangles) << c.name << " (reference)";
    }
    // The fixed seed repeats the same loops on each run of a build, so a failure can be reproduced
    // from its message.
    std::mt19937 rng(13);
    for (int n : {5, 12, 40, 150, 400}) {
        for (bool crossing : {false, true}) {
            for (int round = 0; round < 4; ++round) {
                auto p = RandomLoop(rng, n, crossing);
                EXPECT_EQ(Triangulator2D(p).Triangulate(), PlainEarClipping(p))
                    << n << " points, crossing " << crossing << ", round " << round;
            }
        }
    }
}

TEST(Triangulator2D, SquareGivesTheSameTrianglesEitherWayRound) {
    std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The same corners in reverse order have other indices, which is why the results are compared
    // by position through Shapes.
    std::vector<Vector2> cw(ccw.rbegin(), ccw.rend());
    auto a = Triangulator2D(ccw).Triangulate();
    auto b = Triangulator2D(cw).Triangulate();
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(Shapes(ccw, a), Shapes(cw, b));
    for (std::size_t i = 0; i < 6; i += 3) {
        // Reversing the result turns the counter-clockwise ears clockwise, for both inputs.
        EXPECT_LT(SignedArea(ccw, a, i), 0.0f);
        EXPECT_LT(SignedArea(cw, b, i), 0.0f);
    }
}

TEST(Triangulator2D, CollinearRunsNeverMakeFlatTriangles) {
    // A square with extra points along two sides.
    std::vector<Vector2> p{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1.5f}, {3, 3}, {0, 3}};
    auto t = Triangulator2D(p).Triangulate();
    // Seven points give five triangles, so the points along the straight sides are used as corners
    // and not dropped.
    EXPECT_EQ(t.size(), 3 * (p.size() - 2));
    float total = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        float area = SignedArea(p, t, i);
        EXPECT_GT(std::fabs(area), 1e-6f);
        total += std::fabs(area);
    }
    // The square is 3 by 3. Together with the count, a total of 9 speaks against overlaps and
    // gaps.
    EXPECT_NEAR(total, 9.0f, 1e-4f);
}

TEST(Triangulator2D, DegenerateAndSelfCrossingInputsStop) {
    // Two points cannot make a triangle, so the result is empty.
    EXPECT_TRUE(Triangulator2D({{0, 0}, {1, 1}}).Triangulate().empty());
    // A bow tie crosses itself: clipping stops after its bounded attempts, with whole triangles only.
    auto t = Triangulator2D({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).Triangulate();
    EXPECT_EQ(t.size() % 3, 0u);
    // Four points allow at most two triangles, which is six indices.
    EXPECT_LE(t.size(), 6u);
}
