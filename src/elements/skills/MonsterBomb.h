#pragma once
#include "elements/monster/MonsterSkillBehaviour.h"
#include "engine/events/ScopedConnection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class Monster;

/// The bomb skill: when its monster explodes, the blast kills the nearest snake segment in range.
class MonsterBomb : public MonsterSkillBehaviour {
public:
    void Awake() override;
    Death DeathKind() const override { return Death::Explodes; }

    engine::Ref<Monster> monster;

private:
    void OnExplode(engine::Vector3 position, float radius);

    engine::ScopedConnection _onExplode;
};
