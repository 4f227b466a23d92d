#include "SteeringPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {
namespace {

using engine::Vector3;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float FlatDistance(Vector3 a, Vector3 b) {
    return Flat(a - b).magnitude();
}

/// Turns v about the up axis by `a` radians, anticlockwise seen from above (x right, z up).
Vector3 Turn(Vector3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, 0, v.x * s + v.z * c};
}

/// How near a fence the head may run before it bends away.
constexpr float kFenceMargin = 1.6f;
/// A germ within this distance of the loop's centre is still the germ being circled.
constexpr float kSameTarget = 2.5f;
/// Radians the stick points inside the circle's tangent while circling.
constexpr float kOrbitLead = 0.9f;
/// How far from a lightning mark the head must be: the strike's reach and a margin.
constexpr float kStrikeClearance = 3.0f;
/// Radius of the circle driven for biters: as tight as the head turns.
constexpr float kBiteLoopRadius = 1.0f;
/// Radians between the heading and the stick in the tightest turn.
constexpr float kHardTurn = 2.0f;
/// Seconds a circle for biters is driven before it is tried the other way round.
constexpr double kGiveUpLoop = 3.0;

}  // namespace

std::optional<engine::Vector2> SteeringPlanner::Steer(const SceneGlance& g) {
    if (!g.head) {
        _goal = Goal::None;
        return std::nullopt;
    }
    const Vector3 head = Flat(*g.head);
    if (g.patches > _lastPatches) {
        // A loop just closed: the next one turns the other way, so germs biting either side
        // of the body end up inside one of them.
        _loopCentre.reset();
        _biteLoopSince.reset();
        _spin = -_spin;
    }
    _lastPatches = g.patches;

    auto nearest = [&head](const std::vector<Vector3>& things, float reach) -> std::optional<Vector3> {
        std::optional<Vector3> best;
        float bestDistance = reach;
        for (const Vector3& p : things) {
            const float d = FlatDistance(p, head);
            if (d < bestDistance) {
                bestDistance = d;
                best = Flat(p);
            }
        }
        return best;
    };

    Vector3 want = g.heading;
    const float far = std::numeric_limits<float>::max();
    const bool bitten =
        std::any_of(g.monsters.begin(), g.monsters.end(), [](const SeenThing& m) { return m.onSnake; });
    const bool free =
        std::any_of(g.monsters.begin(), g.monsters.end(), [](const SeenThing& m) { return !m.onSnake; });
    if (!bitten) _biteLoopSince.reset();
    if (g.strikeWarning && FlatDistance(*g.strikeWarning, head) < kStrikeClearance) {
        // Lightning is coming down where the head was: run straight out of its reach.
        _goal = Goal::Dodge;
        want = head - Flat(*g.strikeWarning);
        if (want.sqrMagnitude() < 1e-4f) want = g.heading;
    } else if (g.gate) {
        _goal = Goal::Gate;
        want = Flat(*g.gate) - head;
    } else if (bitten) {
        // Germs hanging on the snake: a tight circle beside the head, fixed on the ground, takes
        // the biters on its inner side into the loop; the next one turns the other way.
        _goal = Goal::Loop;
        if (!_biteLoopSince || !_loopCentre) {
            // Turn toward the side of the biter nearest the head, the one that hurts most.
            const SeenThing* nearestBiter = nullptr;
            for (const SeenThing& m : g.monsters) {
                if (m.onSnake && (!nearestBiter || FlatDistance(m.position, head) <
                                                       FlatDistance(nearestBiter->position, head)))
                    nearestBiter = &m;
            }
            const Vector3 left = Turn(Flat(g.heading).normalized(), 1.5707964f);
            const Vector3 toBiter = Flat(nearestBiter->position) - head;
            if (!_biteLoopSince && FlatDistance(nearestBiter->position, head) < 2.0f)
                _spin = toBiter.x * left.x + toBiter.z * left.z >= 0 ? 1.0f : -1.0f;
            const Vector3 side = Turn(Flat(g.heading).normalized(), _spin * 1.5707964f);
            _loopCentre = head + side * kBiteLoopRadius;
            _biteLoopSince = 0.0;
        }
        *_biteLoopSince += 0.1;
        if (*_biteLoopSince > kGiveUpLoop) {
            _biteLoopSince.reset();
            _spin = -_spin;
        }
        // The tightest turn the head makes: the stick held well behind its side.
        want = Turn(Flat(g.heading).normalized(), _spin * kHardTurn);
    } else if (auto pickup = nearest(g.stars, free ? 7.0f : far)) {
        _goal = Goal::Pickup;
        want = *pickup - head;
    } else if (free) {
        _goal = Goal::Loop;
        const SeenThing* target = nullptr;
        float best = far;
        for (const SeenThing& m : g.monsters) {
            if (m.onSnake) continue;
            // Keep circling the same germ while it stays near where the loop began.
            const float d = _loopCentre && FlatDistance(m.position, *_loopCentre) < kSameTarget
                                ? 0.0f
                                : FlatDistance(m.position, head);
            if (d < best) {
                best = d;
                target = &m;
            }
        }
        _loopCentre = Flat(target->position);
        want = Orbit(g, *_loopCentre, kLoopRadius + 0.25f * (target->size - 1.0f));
    } else if (auto prop = nearest(g.props, far)) {
        _goal = Goal::Pickup;
        want = *prop - head;
    } else if (g.hasArena) {
        _goal = Goal::Patrol;
        const Vector3 centre{(g.minX + g.maxX) / 2, 0, (g.minZ + g.maxZ) / 2};
        const float r = 0.3f * std::min(g.maxX - g.minX, g.maxZ - g.minZ);
        want = Orbit(g, centre, r);
    }
    want = AwayFromFences(g, want);
    if (want.sqrMagnitude() < 1e-6f) want = g.heading;
    want = want.normalized();
    return engine::Vector2{want.x, want.z};
}

Vector3 SteeringPlanner::Orbit(const SceneGlance& g, Vector3 centre, float radius) {
    const Vector3 offset = Flat(*g.head) - centre;
    const float dist = offset.magnitude();
    if (dist < 1e-3f) return g.heading;
    const Vector3 out = offset * (1.0f / dist);
    if (dist > radius + 2.0f) {
        // Run in along the tangent line, keeping the centre on the side the loop turns to.
        const float lead = std::asin(std::clamp(radius / dist, 0.0f, 1.0f));
        return Turn(out * -1.0f, -_spin * lead);
    }
    // At the circle: the tightest turn, so the loop closes round the germ.
    if (dist < radius * 1.2f) return Turn(Flat(g.heading).normalized(), _spin * kHardTurn);
    // The head turns toward the stick in proportion to the angle between them, so the stick
    // leads the tangent inward; more when the head drifts wide, less when it cuts inside.
    const float err = std::clamp((dist - radius) / radius, -1.0f, 1.0f);
    return Turn(out, _spin * (1.5707964f + kOrbitLead * (1.0f + err)));
}

Vector3 SteeringPlanner::AwayFromFences(const SceneGlance& g, Vector3 want) const {
    if (!g.hasArena || !g.head) return want;
    const Vector3 head = *g.head;
    want = want.normalized();
    Vector3 push{};
    auto bend = [&](float gap, Vector3 inward) {
        // Only a wish that runs into the fence is bent; one along or away from it is kept.
        if (gap < kFenceMargin && want.x * inward.x + want.z * inward.z < -0.05f)
            push = push + inward * ((kFenceMargin - gap) / kFenceMargin);
    };
    bend(head.x - g.minX, {1, 0, 0});
    bend(g.maxX - head.x, {-1, 0, 0});
    bend(head.z - g.minZ, {0, 0, 1});
    bend(g.maxZ - head.z, {0, 0, -1});
    return want + push * 2.0f;
}

}  // namespace autoplay
