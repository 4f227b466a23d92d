#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class Snake;
namespace Tables {
class Level_1Model;
}

/// Carries out the monsters' skills: explosions, the bite slow-down and splitting.
class MonsterSkillManager {
public:
    static MonsterSkillManager& GetInstance();

    /// Takes the stage's snake (startup, after the stage made it).
    void Init();
    /// A blast of `range` at `position`: the effect, and the nearest segment in range dies.
    void MonsterBomb(engine::Vector3 position, float range);
    void SpeedCut();
    void Recover();
    /// Two monsters of the next smaller size with the row's full hit points and attack; nothing
    /// for "small" or an unknown size.
    void MonsterSplit(engine::Vector3 position, const Tables::Level_1Model& model);

    engine::Ref<Snake> snake;
};
