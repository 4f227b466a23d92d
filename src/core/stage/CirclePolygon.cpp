#include "core/stage/CirclePolygon.h"

#include <algorithm>
#include <cmath>

CirclePolygon::CirclePolygon(const std::vector<engine::Vector3>& vertices) {
    const std::size_t n = vertices.size();
    if (n == 0) return;
    _minX = _maxX = vertices[0].x;
    _minZ = _maxZ = vertices[0].z;
    float extent = 0;
    for (const auto& v : vertices) {
        _minX = std::min(_minX, v.x);
        _maxX = std::max(_maxX, v.x);
        _minZ = std::min(_minZ, v.z);
        _maxZ = std::max(_maxZ, v.z);
        extent = std::max({extent, std::fabs(v.x), std::fabs(v.z)});
    }
    // Rounding may put a computed crossing a hair outside the x-range; points that close are
    // given the full test.
    _margin = 1e-4f * (1.0f + extent);
    _edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& a = vertices[i];
        const engine::Vector3& b = vertices[i + 1 == n ? 0 : i + 1];
        Edge e{a.z, b.z, 0, 0, a.x, b.x == a.x};
        if (!e.constantX && b.z != a.z) {
            // The same operations, in the same order, as the reference test.
            float dx = b.x - a.x;
            float dz = b.z - a.z;
            float len = std::sqrt(dx * dx + dz * dz);
            e.k = (dz / len) / (dx / len);
            e.c = a.z - e.k * a.x;
        }
        _edges.push_back(e);
    }
    _bandCount = static_cast<int>(std::clamp<std::size_t>(n / 2, 1, 256));
    float height = _maxZ - _minZ;
    _bandScale = height > 0 ? static_cast<float>(_bandCount) / height : 0.0f;
    std::vector<std::vector<std::uint32_t>> bands(static_cast<std::size_t>(_bandCount));
    for (std::uint32_t i = 0; i < _edges.size(); ++i) {
        const Edge& e = _edges[i];
        if (e.az == e.bz) continue;  // a level edge never counts
        int lo = Band(std::min(e.az, e.bz));
        int hi = Band(std::max(e.az, e.bz));
        for (int b = lo; b <= hi; ++b) bands[static_cast<std::size_t>(b)].push_back(i);
    }
    _bandStart.reserve(bands.size() + 1);
    for (const auto& band : bands) {
        _bandStart.push_back(static_cast<std::uint32_t>(_bandEdges.size()));
        _bandEdges.insert(_bandEdges.end(), band.begin(), band.end());
    }
    _bandStart.push_back(static_cast<std::uint32_t>(_bandEdges.size()));
}

int CirclePolygon::Band(float z) const {
    int b = static_cast<int>((z - _minZ) * _bandScale);
    return std::clamp(b, 0, _bandCount - 1);
}

bool CirclePolygon::Contains(engine::Vector3 point) const {
    if (_edges.empty()) return false;
    // No edge's z-range holds a point above or below the loop; beside it, every crossing lies
    // on one side, and a closed loop has an even number of them.
    if (point.z < _minZ || point.z > _maxZ) return false;
    if (point.x < _minX - _margin || point.x > _maxX + _margin) return false;
    int left = 0;
    int right = 0;
    int band = Band(point.z);
    for (std::uint32_t j = _bandStart[static_cast<std::size_t>(band)];
         j < _bandStart[static_cast<std::size_t>(band) + 1]; ++j) {
        const Edge& e = _edges[_bandEdges[j]];
        bool counts = (point.z >= e.az && point.z < e.bz) || (point.z < e.az && point.z >= e.bz);
        if (!counts) continue;
        float crossing = e.constantX ? e.x : (point.z - e.c) / e.k;
        if (crossing < point.x) {
            ++left;
        } else if (crossing > point.x) {
            ++right;
        }
    }
    return ((left | right) & 1) != 0;
}
