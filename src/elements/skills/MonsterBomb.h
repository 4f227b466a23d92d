#pragma once
#include "engine/events/ScopedConnection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Monster;

/// The bomb skill: when its monster explodes, the blast kills the nearest snake segment in range.
class MonsterBomb : public engine::Component {
public:
    void Awake() override;

    engine::Ref<Monster> monster;

private:
    void OnExplode(engine::Vector3 position, float radius);

    engine::ScopedConnection _onExplode;
};
