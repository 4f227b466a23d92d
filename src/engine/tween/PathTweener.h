#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

/// How the points of a path are joined.
enum class PathType {
    Linear,      ///< straight segments
    CatmullRom,  ///< a smooth curve through every point
};

/// A tween along a path of points starting at the position read when it starts, at constant
/// speed over the path's length. Curved paths are measured with `resolution` samples per segment.
class PathTweener : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    static std::shared_ptr<PathTweener> Create(Getter getter, Setter setter, std::vector<Vector3> points,
                                               float duration, PathType type = PathType::Linear,
                                               int resolution = 10);

    /// The position at fraction `t` of the path's length (valid once started).
    Vector3 PointAt(float t) const;
    /// Total length (valid once started).
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }

protected:
    PathTweener(Getter getter, Setter setter, std::vector<Vector3> points, float duration, PathType type,
                int resolution);
    void Startup() override;
    void Apply(float eased, int cycle) override;

private:
    Getter _getter;
    Setter _setter;
    std::vector<Vector3> _points;
    PathType _type;
    int _resolution;
    std::vector<Vector3> _samples;  // the polyline actually followed
    std::vector<float> _lengths;    // cumulative length at each sample
};

}  // namespace engine
