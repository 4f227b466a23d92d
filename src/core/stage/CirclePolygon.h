#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

/// A closed loop prepared for many point tests: gives exactly the answers of
/// `MathUtils::PolygonIsContainPoint` (same edge rule, same crossing arithmetic), but looks only
/// at the edges whose z-range can reach the point, found through horizontal bands.
class CirclePolygon {
public:
    explicit CirclePolygon(const std::vector<engine::Vector3>& vertices);
    /// Whether the point (x and z) lies inside.
    bool Contains(engine::Vector3 point) const;

private:
    struct Edge {
        float az, bz;  // the edge's end heights, in vertex order
        float k, c;    // crossing x = (z - c) / k, for a sloped edge
        float x;       // crossing x of an edge with constant x
        bool constantX;
    };
    int Band(float z) const;

    std::vector<Edge> _edges;
    std::vector<std::uint32_t>
        _bandStart;  // band b's edges are _bandEdges[_bandStart[b] .. _bandStart[b + 1])
    std::vector<std::uint32_t> _bandEdges;
    float _minX = 0, _maxX = 0, _minZ = 0, _maxZ = 0, _margin = 0, _bandScale = 0;
    int _bandCount = 0;
};
