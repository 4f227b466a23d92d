#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A small, portable pseudo-random generator (xoshiro128**), the same sequence on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1);
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    /// Uniform in [0, 1].
    float value();
    /// Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

private:
    std::uint32_t _s[4];
};

/// The game's random service. Without a seed it seeds itself from the clock, as the game does;
/// with `--seed` every draw, and every generator it hands out, is reproducible.
class Random {
public:
    /// Fixes the seed for this context (a headless run's `--seed`).
    static void InitState(std::uint64_t seed);
    static bool IsSeeded();
    static float value();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    /// A separate generator for code that seeds its own from the time of day: seeded from
    /// `timeSeed` normally, from the service's stream when a seed was fixed.
    static RandomGenerator NewGenerator(std::uint64_t timeSeed);
    static RandomGenerator& Shared();
};

}  // namespace engine
