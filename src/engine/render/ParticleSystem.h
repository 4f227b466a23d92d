#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RendererComponent.h"

namespace engine {

/// A value drawn uniformly between two constants for each new particle.
struct MinMax {
    float min = 1.0f;
    float max = 1.0f;
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// Where new particles start and which way they fly.
enum class ParticleShape { Sphere, Hemisphere, Cone, Point };

/// One live particle (world space unless the system simulates locally).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white();
};

/// A CPU particle system drawn as camera-facing quads: continuous emission and bursts over a
/// cycle of `duration` seconds, per-particle lifetime, speed, size and colour, size and colour
/// over life, gravity. `Play`/`Stop` reach the systems of child objects too unless told not to.
class ParticleSystem : public RendererComponent {
public:
    std::string_view TypeName() const override { return "ParticleSystem"; }

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f, 1.0f};
    MinMax startSpeed{2.0f, 2.0f};
    MinMax startSize{0.3f, 0.3f};
    Color startColor = Color::white();
    /// Multiplies the world's gravity (9.81 down).
    float gravityModifier = 0.0f;
    /// Particles per second while playing.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    /// Half-angle of the cone in degrees (Cone shape), around the object's up.
    float coneAngle = 25.0f;
    /// Size factor at birth and at death (linear in between).
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;
    /// Colour factor at birth and at death (linear in between).
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color::white();
    int maxParticles = 1000;
    /// Particles keep their world position when the object moves (else they move with it).
    bool worldSpace = true;
    /// Runs on real time, so effects go on while the game is paused.
    bool useUnscaledTime = false;

    void Play(bool withChildren = true);
    /// Stops emitting; live particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// Emits `count` particles as if the system stood at `worldPosition` (world-space systems: one
    /// system can scatter bursts along a line or an outline).
    void EmitAt(Vector3 worldPosition, int count);

    bool isPlaying() const { return _playing; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    /// Playing or still showing particles (children included).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    /// Time into the current cycle.
    float time() const { return _time; }

    /// Advances by `dt` seconds (the component does this every frame).
    void Simulate(float dt);
    /// Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;
    /// Size and colour of a particle after the over-life modifiers.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    Bounds bounds() const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    float Draw(MinMax m);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _startedOnce = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<bool> _burstDone;
    std::minstd_rand _rng{12345u};
};

}  // namespace engine
