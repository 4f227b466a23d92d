/*
 * Turns a linear fraction into an eased one and converts between curves and their names. EaseValue
 * is a single switch: simple curves are written in place, while the bounce, elastic and flash
 * curves go to the helpers above it. Many out curves are their in curve turned round, 1 - in(1 -
 * t), and the in-out curves are built so that their halves meet at 0.5. The names come from one
 * table, searched in both directions. Nothing here holds state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal steepness, each shifted to the centre of its arc and lifted so that
// neighbours meet at 1. As n equals d * d, the first arc gives 1 at t = 1 / d; the second is 0.5 /
// d from its centre there, which gives 0.25 + 0.75 = 1. Changing one constant alone breaks these
// joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// The elastic oscillation a * 2^(10 u) * sin((u - s) * 2 pi / period), u = t - 1, with the
/// phase s that starts it at the axis (amplitude below 1 counts as 1).
float ElasticWave(float u, float amplitude, float period, float growth) {
    // Raising the amplitude to at least 1 keeps 1 / a within the domain of asin, and also turns
    // the negative default parameter into 1.
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    // With this phase the wave is exactly -1 at u = 0 for any amplitude, because a * sin(-asin(1 /
    // a)) = -1. InElastic relies on it to arrive at 1, and InOutElastic to join its halves. For a
    // = 1 and period 0.3, s is 0.075.
    float s = period / (2 * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, growth * u) * std::sin((u - s) * (2 * kPi) / period);
}

float InElastic(float t, float amplitude) {
    // The ends are pinned because the wave has only shrunk to about 2^-10 at t = 0, not vanished.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -ElasticWave(t - 1.0f, amplitude, 0.3f, 10.0f);
}

// The standard in-out curve is one wave over the whole time with a longer period (0.3 x 1.5),
// growing to the middle and dying away after it, not two halves of the in curve.
float InOutElastic(float t, float amplitude) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Stretches t to u in [-1, 1], so the middle of the time falls on u = 0. There the wave is -1
    // and both branches give 0.5; the negative growth makes the second half die away.
    const float u = 2 * t - 1.0f;
    if (u < 0.0f) return -0.5f * ElasticWave(u, amplitude, 0.45f, 10.0f);
    return 0.5f * ElasticWave(u, amplitude, 0.45f, -10.0f) + 1.0f;
}

// A triangle wave over `flashes` equal steps: up in odd steps, down in even ones, so with an
// odd count the curve ends on 1.
float FlashCurve(float t, float param) {
    // Rounds up and then forces an odd count: 2.2 becomes 3, 4 becomes 5, 0 becomes 1, and a
    // negative value takes the default of 3.
    int flashes = static_cast<int>(std::ceil(param < 0.0f ? kDefaultFlashes : param));
    if (flashes < 1) flashes = 1;
    if (flashes % 2 == 0) flashes += 1;
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    float scaled = t * static_cast<float>(flashes);
    int step = static_cast<int>(scaled);
    float local = scaled - static_cast<float>(step);
    // Steps count from 0 here, so the even ones rise. With 3 flashes, t = 0.4 gives scaled 1.2,
    // step 1 and local 0.2, hence 0.8 on the way down.
    return step % 2 == 0 ? local : 1.0f - local;
}

// A new curve needs a row here and a larger array size; without a row EaseFromName cannot find it
// and EaseName reports it as "Linear".
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
}};

}  // namespace

// The value of t is not clamped for every curve, so callers should keep it in [0, 1]. Results may
// leave that range, as the Back and Elastic curves do.
float EaseValue(Ease ease, float t, float param) {
    // Only the Back curves use s. Elastic and Flash receive the raw param, since their helpers
    // resolve a negative value themselves.
    const float s = param < 0.0f ? kDefaultOvershoot : param;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5: 2 * 0.25 on the left, 1 - 1 / 2 on the right. The
            // higher powers below follow the same pattern.
            return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1.0f - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the start is pinned to exactly 0;
            // OutExpo pins its end for the same reason.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2.0f - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The max keeps the square root real when t lies slightly outside the range or
            // rounding makes the difference negative.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
        case Ease::InElastic:
            return InElastic(t, param);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t, param);
        case Ease::InOutElastic:
            return InOutElastic(t, param);
        case Ease::InBack:
            // The bracket is negative for small t, which pulls the curve below 0 first: with the
            // default overshoot, t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            // At t = 0.5 the overshoot cancels out in both halves, leaving 0.5 whatever s2 is.
            if (t < 0.5f) return (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays the bounce backwards at half height, the second plays it
            // forwards from 0.5 up.
            return t < 0.5f ? (1.0f - OutBounce(1 - 2 * t)) / 2 : (1.0f + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashCurve(t, param);
    }
    // Reached only by a value that is no enumerator; it is treated as linear.
    return t;
}

// The match is exact, including case.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, n] : kNames) {
        if (e == ease) return n;
    }
    return "Linear";
}

}  // namespace engine
