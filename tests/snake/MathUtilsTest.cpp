#include <gtest/gtest.h>

#include "snake/MathUtils.h"

using engine::Vector3;

TEST(PolygonIsContainPoint, SquareTriangleAndDegenerateShapes) {
    const std::vector<Vector3> square{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    const std::vector<Vector3> triangle{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
    const std::vector<Vector3> flat{{0, 0, 1}, {3, 0, 1}, {6, 0, 1}};
    struct Case {
        const std::vector<Vector3>* polygon;
        Vector3 point;
        bool inside;
    } cases[] = {
        {&square, {2, 0, 2}, true},   {&square, {5, 0, 2}, false},
        {&square, {-1, 0, 2}, false}, {&square, {2, 0, 5}, false},
        {&square, {2, 7, 2}, true},  // height is ignored
        {&triangle, {1, 0, 1}, true}, {&triangle, {3, 0, 3}, false},
        {&square, {0, 0, 2}, true},    // on a vertical crossing: the counts' parities differ
        {&triangle, {2, 0, 2}, true},  // on the slanted edge's crossing
        {&flat, {3, 0, 1}, false},     // every vertex at one z
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::PolygonIsContainPoint(c.point, *c.polygon), c.inside)
            << "(" << c.point.x << ", " << c.point.z << ")";
    }
    EXPECT_FALSE(MathUtils::PolygonIsContainPoint({0, 0, 0}, {{0, 0, 0}}));
    EXPECT_FALSE(MathUtils::PolygonIsContainPoint({0, 0, 0}, {}));
}

TEST(PolygonIsContainPoint, ConcaveLoopLikeASnakeDraws) {
    // A "C" shape: the notch is outside although it lies within the bounding box.
    const std::vector<Vector3> c{{0, 0, 0}, {6, 0, 0}, {6, 0, 2}, {2, 0, 2},
                                 {2, 0, 4}, {6, 0, 4}, {6, 0, 6}, {0, 0, 6}};
    EXPECT_TRUE(MathUtils::PolygonIsContainPoint({1, 0, 3}, c));
    EXPECT_FALSE(MathUtils::PolygonIsContainPoint({4, 0, 3}, c));
    EXPECT_TRUE(MathUtils::PolygonIsContainPoint({4, 0, 1}, c));
}
