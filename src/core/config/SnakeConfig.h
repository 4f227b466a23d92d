#pragma once
#include "engine/math/Color.h"

namespace engine {
class FieldReader;
}

/// The snake's live tuning ("Config/snake_config"); skills and props rewrite it during a run, and
/// every reader holds the same instance.
class SnakeConfig {
public:
    int HP = 3;
    float Speed = 0;
    float TurnRadius = 1;
    float FoldSpeed = 0;
    int InitLength = 0;
    float BodyGap = 0;
    float AP = 0;
    float HitSpeed = 5;
    engine::Color BodyHurtMainColor{0, 0, 0, 0};
    engine::Color BodyHurtEmissionColor{0, 0, 0, 0};

    void Read(const engine::FieldReader& f);
};
