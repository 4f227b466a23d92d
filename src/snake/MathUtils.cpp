/*
 * Counts, edge by edge, where a line through the point along x crosses the outline, and judges by
 * whether the count on either side is odd.
 */
#include "snake/MathUtils.h"

#include <cmath>

bool MathUtils::PolygonIsContainPoint(const engine::Vector3& point,
                                      const std::vector<engine::Vector3>& vertices) {
    int left = 0;
    int right = 0;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& a = vertices[i];
        const engine::Vector3& b = vertices[i + 1 == n ? 0 : i + 1];
        // Half-open in z, so an outline passing through a vertex counts once: at point.z 1, the
        // edge from z 0 to 1 is skipped and the next, from 1 to 2, counts.
        bool counts = (point.z >= a.z && point.z < b.z) || (point.z < a.z && point.z >= b.z);
        if (!counts) continue;
        float crossing;
        if (b.x != a.x) {
            // The slope of the normalised edge direction equals that of the edge itself.
            float dx = b.x - a.x;
            float dz = b.z - a.z;
            float len = std::sqrt(dx * dx + dz * dz);
            float k = (dz / len) / (dx / len);
            crossing = (point.z - (a.z - k * a.x)) / k;
        } else {
            crossing = a.x;
        }
        if (crossing < point.x) {
            ++left;
        } else if (crossing > point.x) {
            ++right;
        }
    }
    return ((left | right) & 1) != 0;
}
