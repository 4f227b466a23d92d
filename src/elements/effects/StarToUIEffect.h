#pragma once
#include <vector>

#include "core/pool/PooledEffect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// The coin that flies from a collected star to the coin counter along a curve bent to a random
/// side, on real time (it keeps flying while the game is paused).
class StarToUIEffect : public engine::Component, public PooledEffect {
public:
    std::string_view TypeName() const override { return "StarToUIEffect"; }
    /// Points on the flight's curve.
    static constexpr int kPathPoints = 40;

    /// Starts the flight from the star's world position to the counter's position `endPos`.
    void Init(engine::Vector3 starPos, engine::Vector3 endPos);
    void DestoryStarToUIEffect();
    void OnTakenFromPool(const PoolRequest& request) override { Init(request.position, request.target); }
    void EndEffect() override { DestoryStarToUIEffect(); }

    engine::Vector3 horizontal;
    int k = 1;
    std::vector<engine::Vector3> path;

private:
    engine::TweenPtr _flight;
};
