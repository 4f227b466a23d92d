#include <gtest/gtest.h>

#include "core/stage/CirclePolygon.h"
#include "engine/core/Random.h"
#include "snake/MathUtils.h"

namespace {

// The banded test must agree with the reference test everywhere, including on vertices, on
// crossings, on vertical and level edges and for loops that cross themselves.
TEST(CirclePolygonTest, AgreesWithTheReferenceTestOnEveryPoint) {
    engine::RandomGenerator rng(11);
    std::vector<std::vector<engine::Vector3>> loops = {
        {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}},
        {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}},  // a bow tie
        {{1, 0, 1}},
        {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}},
    };
    for (int l = 0; l < 30; ++l) {
        std::vector<engine::Vector3> loop;
        int n = rng.Range(3, 120);
        for (int i = 0; i < n; ++i) {
            // Whole and half units make many points fall exactly on edges and crossings.
            loop.push_back({std::round(rng.Range(-13.0f, 13.0f) * 2) / 2, 0,
                            std::round(rng.Range(-13.0f, 13.0f) * 2) / 2});
        }
        loops.push_back(loop);
    }
    for (const auto& loop : loops) {
        CirclePolygon prepared(loop);
        std::vector<engine::Vector3> points = loop;
        for (int i = 0; i < 800; ++i) {
            float x = rng.Range(-15.0f, 15.0f), z = rng.Range(-15.0f, 15.0f);
            points.push_back({x, 0, z});
            points.push_back({std::round(x * 2) / 2, 0, std::round(z * 2) / 2});
        }
        for (const auto& p : points) {
            ASSERT_EQ(prepared.Contains(p), MathUtils::PolygonIsContainPoint(p, loop))
                << "point " << p.x << "," << p.z << " loop of " << loop.size();
        }
    }
}

}  // namespace
