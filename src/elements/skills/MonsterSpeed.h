#pragma once
#include "engine/scene/Component.h"

/// The speed skill: the whole snake slows while this monster bites.
class MonsterSpeed : public engine::Component {
public:
    void SpeedCut();
    void Recover();
};
