#pragma once
#include <optional>
#include <string_view>

namespace engine {

/// Easing curves by their standard names; each maps a linear fraction in [0, 1] to the eased one.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
};

/// Default overshoot of the Back curves (about 10 % past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Default number of flashes of the Flash curve.
inline constexpr float kDefaultFlashes = 3.0f;

/// The eased fraction for `t` in [0, 1]. `param` is the Back overshoot, the Elastic amplitude or the
/// number of flashes (rounded up to an odd count so a flash ends on the end value); negative means
/// the curve's default.
float EaseValue(Ease ease, float t, float param = -1.0f);

/// The curve named `name` ("OutBack", "Linear", ...), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
/// The standard name of a curve.
std::string_view EaseName(Ease ease);

}  // namespace engine
