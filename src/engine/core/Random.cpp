/*
 * Generates random numbers with xoshiro128** and exposes the current context's generator through
 * the static Random calls. Seed expands a 64-bit seed into the four state words, NextUInt steps
 * them, and the floats, ranges and points derive from it. Adding, removing or reordering draws
 * changes what a fixed seed produces afterwards.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Context.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    Seed(seed);
}

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would produce zeros for ever, so one word is forced nonzero.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    // The result and t come from the old _s[1], so both must be taken before the xors change it.
    std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomGenerator::value() {
    // The top 24 bits fit a float exactly, and dividing by the largest 24-bit value makes 1
    // reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales by multiplying instead of taking a remainder: for Range(10, 20), a draw of 0x80000000
    // gives (2^31 * 10) >> 32 = 5, so 15.
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 RandomGenerator::insideUnitCircle() {
    float angle = value() * 6.28318530718f;
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, whose
    // circle holds a quarter of it.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 RandomGenerator::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 6.28318530718f;
    float r = std::sqrt(1.0f - z * z);
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

RandomGenerator& Random::Shared() {
    return Context::Current().random();
}
void Random::InitState(std::uint64_t seed) {
    Context::Current().random().Seed(seed);
    Context::Current().SetSeeded(true);
}
bool Random::IsSeeded() {
    return Context::Current().seeded();
}
float Random::value() {
    return Shared().value();
}
int Random::Range(int min, int maxExclusive) {
    return Shared().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
Vector2 Random::insideUnitCircle() {
    return Shared().insideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return Shared().insideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Shared().onUnitSphere();
}

RandomGenerator Random::NewGenerator(std::uint64_t timeSeed) {
    // A fixed seed leaves timeSeed unused, and the call then advances the shared stream by two
    // draws; otherwise the stream is untouched.
    if (IsSeeded()) {
        std::uint64_t s = (static_cast<std::uint64_t>(Shared().NextUInt()) << 32) | Shared().NextUInt();
        return RandomGenerator(s);
    }
    return RandomGenerator(timeSeed);
}

}  // namespace engine
