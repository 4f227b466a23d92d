#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// How a clip continues past its end.
enum class WrapMode { Once, Loop, PingPong };

/// One key of a clip: at `time`, the animated object is moved by `offset`, turned by `euler`
/// (degrees) and scaled by `scale` relative to its pose when the clip started.
struct AnimationKey {
    float time = 0.0f;
    Vector3 offset;
    Vector3 euler;
    Vector3 scale = Vector3::one();
};

/// A named, keyed motion of one transform relative to its rest pose, sampled linearly.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationKey> keys;

    /// The pose at `time` into the clip (wrap mode applied).
    AnimationKey Sample(float time) const;

    /// The clips known by name: the built-in ones ("xijun_zhendong": the germ's bite shake;
    /// "xijun_idle": a slow breathing loop; "pulse": a quick grow and shrink; "spin": one turn
    /// about y) plus any registered.
    static std::shared_ptr<const AnimationClip> Find(std::string_view name);
    static void Register(std::shared_ptr<const AnimationClip> clip);
};

}  // namespace engine
