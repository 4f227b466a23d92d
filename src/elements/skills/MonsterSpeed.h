#pragma once
#include "elements/monster/MonsterSkillBehaviour.h"

/// The speed skill: the whole snake slows while this monster bites.
class MonsterSpeed : public MonsterSkillBehaviour {
public:
    void OnBite() override { SpeedCut(); }
    void OnLetGo() override { Recover(); }
    void SpeedCut();
    void Recover();
};
