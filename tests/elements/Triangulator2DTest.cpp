#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "elements/ground/Triangulator2D.h"

using engine::Vector2;

namespace {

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
        std::sort(tri.begin(), tri.end());
        out.insert(tri);
    }
    return out;
}

}  // namespace

TEST(Triangulator2D, SquareGivesTheSameTrianglesEitherWayRound) {
    std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
    EXPECT_EQ(t.size(), 3 * (p.size() - 2));
    float total = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        float area = SignedArea(p, t, i);
        EXPECT_GT(std::fabs(area), 1e-6f);
        total += std::fabs(area);
    }
    EXPECT_NEAR(total, 9.0f, 1e-4f);
}

TEST(Triangulator2D, DegenerateAndSelfCrossingInputsStop) {
    EXPECT_TRUE(Triangulator2D({{0, 0}, {1, 1}}).Triangulate().empty());
    // A bow tie crosses itself: clipping stops after its bounded attempts, with whole triangles only.
    auto t = Triangulator2D({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).Triangulate();
    EXPECT_EQ(t.size() % 3, 0u);
    EXPECT_LE(t.size(), 6u);
}
