#pragma once
#include <map>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class Snake;
namespace Tables {
class propitemModel;
}

/// The power-ups' manager: releases a monster's or stone's prop and owns the snake's speed
/// factors. The snake's speed is the product of the factors: entry 0 is the base speed (the
/// speed skill, or the speed prop's value), entry 1 the bite slow-down of speed monsters.
class PropManager {
public:
    static PropManager& Instance();

    /// Reads the "propitem" table; resets the factors at each game start and the monster
    /// slow-down when a game is left.
    void Init();

    /// A dying monster or a broken stone releases prop `propID` at `position` (nothing below 0).
    void GenerateProp(engine::Vector3 position, int propID);

    /// Game start: the base factor is the speed skill's value, the only factor.
    void SnakeSpeedList();
    /// Game left: the monster slow-down is off.
    void RestSpeed();
    /// Sets the base factor (-1: the speed skill's value) and the snake's speed to the product.
    void CalSpeed(float speed);
    /// A speed monster started biting: the snake runs at 0.66 of its base speed.
    void OnMonsterBite();
    /// A speed monster let go: the bite factor is 1 again (shared by every speed monster).
    void OnMonsterStopBite();
    const std::vector<float>& GetSpeedList() const { return speedList; }

    /// Row 1 of "propitem" (the monster slow-down), or null.
    const Tables::propitemModel* GetMonsterSpeedProp();
    bool GetIsMonseSpeed() const { return isMonseSpeed; }
    /// Ends the monster slow-down: every monster of the stage moves at its own speed again.
    void StopMosterSpeedProp();

    std::vector<float> speedList;
    float InitSpeed = 0;

private:
    Snake* GetSnake();
    float SpeedSkillValue() const;

    std::map<int, const Tables::propitemModel*> propitemModels;
    engine::Ref<Snake> snake;
    const Tables::propitemModel* monsterSpeedProp = nullptr;
    bool isMonseSpeed = false;
    engine::Connections _playHooks;
    bool _inited = false;
};
