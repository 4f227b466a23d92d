/*
 * Keeps a list of particles that Emit fills and Simulate ages, moves and removes. Play starts a
 * cycle, and LateUpdate then feeds the frame's delta time to Simulate, which emits from the bursts
 * and the rate until a non-looping cycle reaches its duration. Particles already alive keep moving
 * after Stop, since only the emission half of Simulate depends on the playing flag. Positions are
 * stored in world or local space according to worldSpace, and WorldPosition hides the difference
 * from bounds.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Each system takes the next number in Start, so two systems with the same settings do not emit
// identical patterns.
std::uint32_t g_nextSeed = 1;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Start() {
    _rng.seed(g_nextSeed++);
    // A Play call made before Start has already set _startedOnce, so the effect is not begun a
    // second time, even if it was stopped in between. Child systems are left out because they have
    // their own Start and playOnAwake.
    if (playOnAwake && !_startedOnce) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_startedOnce = true;
        // A system that is already playing keeps its cycle; restarting it takes a Stop first.
        if (p->_playing) continue;
        p->_playing = true;
        p->_time = 0.0f;
        p->_emitCarry = 0.0f;
        p->_burstDone.assign(p->bursts.size(), false);
        // Bursts at time 0 leave at once, so an effect played and read in the same frame has them.
        for (std::size_t i = 0; i < p->bursts.size(); ++i) {
            if (p->bursts[i].time <= 0.0f) {
                p->Emit(p->bursts[i].count);
                p->_burstDone[i] = true;
            }
        }
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_playing = false;
        if (clear) p->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->_playing || !p->_particles.empty()) return true;
    }
    return false;
}

float ParticleSystem::Draw(MinMax m) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return m.min + (m.max - m.min) * d(_rng);
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Vector3 dir;
        switch (shape) {
            case ParticleShape::Point:
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // Rejecting points of the cube that lie outside the unit ball avoids a bias toward
                // the corners. Points close to zero are rejected too, as they have no usable
                // direction to normalize.
                do {
                    dir = {u(_rng), u(_rng), u(_rng)};
                } while (dir.sqrMagnitude() > 1.0f || dir.sqrMagnitude() < 1e-4f);
                dir = dir.normalized();
                if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
                break;
            }
            case ParticleShape::Cone: {
                // At 25 degrees the spread is 0.466, so x and z are each drawn within 0.466 either
                // side of the axis per unit of height.
                float spread = std::tan(coneAngle * std::numbers::pi_v<float> / 180.0f);
                dir = Vector3{u(_rng) * spread, 1.0f, u(_rng) * spread}.normalized();
                break;
            }
        }
        Particle p;
        Vector3 local =
            shape == ParticleShape::Point ? Vector3::zero() : dir * (shapeRadius * std::fabs(u(_rng)));
        Vector3 velocity = dir * Draw(startSpeed);
        if (worldSpace) {
            p.position = t.TransformPoint(local);
            p.velocity = t.TransformDirection(velocity);
        } else {
            p.position = local;
            p.velocity = velocity;
        }
        // The floor keeps the age / lifetime division in CurrentSize and CurrentColor from
        // dividing by zero.
        p.lifetime = std::max(0.01f, Draw(startLifetime));
        p.size = Draw(startSize);
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::EmitAt(Vector3 worldPosition, int count) {
    // Emit may add fewer than `count` when maxParticles is reached, so the shift below runs over
    // what was really appended.
    const std::size_t first = _particles.size();
    Emit(count);
    if (!worldSpace) return;
    const Vector3 shift = worldPosition - transform().position();
    for (std::size_t i = first; i < _particles.size(); ++i) _particles[i].position += shift;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    Vector3 g{0, -kGravity * gravityModifier, 0};
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    _time += dt;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        if (!_burstDone[i] && _time >= bursts[i].time) {
            Emit(bursts[i].count);
            _burstDone[i] = true;
        }
    }
    // Fractions carry over between frames: a rate of 10 with steps of 0.016 s adds 0.16 each time,
    // so the seventh step reaches 1.12, emits one particle and keeps 0.12.
    _emitCarry += rateOverTime * dt;
    int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
    if (_time >= duration) {
        if (loop) {
            // The overshoot is kept: 1.02 s in a 1 s cycle continues at 0.02. Bursts at time 0 of
            // the new cycle leave on the next Simulate that advances time. The lower limit keeps
            // fmod defined for a zero duration.
            _time = std::fmod(_time, std::max(duration, 1e-3f));
            _burstDone.assign(bursts.size(), false);
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * k);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, k);
}

Bounds ParticleSystem::bounds() const {
    Bounds b(transform().position(), {});
    for (const auto& p : _particles) {
        Vector3 c = WorldPosition(p);
        float s = CurrentSize(p);
        b.Encapsulate(c - Vector3{s, s, s});
        b.Encapsulate(c + Vector3{s, s, s});
    }
    return b;
}

}  // namespace engine
