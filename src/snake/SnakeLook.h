#pragma once
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SnakeSegment;

/// How the snake is drawn, on the head: the body tapers and darkens from head to tail, bobs
/// in a wave while the snake moves, a segment that joins grows in instead of appearing whole, a
/// folding one shrinks into the head, the pupils look where the snake steers, and a hurt segment
/// throbs (its hurt colour is the segment's own). It changes
/// only how each segment's renderer draws (draw offset and scale, tint, shadow; the hurt flash
/// owns the material), never a transform that collides, so what is played is untouched; without
/// a window it is off.
class SnakeLook : public engine::Component {
public:
    std::string_view TypeName() const override { return "SnakeLook"; }

    /// Multiplied into the tail's colour; segments between blend from white.
    engine::Color tailTint{0.7f, 0.8f, 0.72f, 1.0f};
    /// The tail's size relative to a body next to the head.
    float tailScale = 0.62f;
    /// Height and length (world units along the chain) of the bob wave; its speed follows the
    /// snake's.
    float bobHeight = 0.06f;
    float bobWavelength = 3.6f;
    /// Seconds a joining segment takes to reach its size.
    float growTime = 0.22f;
    /// How far the pupils move toward the steering direction.
    float pupilTravel = 0.055f;

    /// The model scale of the segment at `index` in a chain of `count` (head 0), before growing
    /// and folding.
    float TaperAt(int index, int count) const;
    /// How far a hurt segment, at `share` of its hit points, swells at the top of its throb (0
    /// when full) and how many throbs a second it makes: bigger and faster as the points run out,
    /// a cue that needs no colour vision.
    static float HurtSwell(float share);
    static float HurtBeatRate(float share);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void LookWhereSteering(const engine::Vector3& steer);
    /// The throb's scale factor for a segment at `share` of its hit points.
    float Throb(float share) const;

    struct Seen {
        engine::Ref<SnakeSegment> segment;
        float since = 0.0f;
    };
    std::unordered_map<const SnakeSegment*, Seen> _seen;
    engine::Vector3 _pupilBase[2];
    float _bobPhase = 0.0f;
    /// Runs on real time, so a hurt segment still shows it while the game is paused.
    float _beatClock = 0.0f;
};
