#pragma once
#include <utility>

#include "core/stage/StagePlayFlow.h"
#include "elements/base/StageServices.h"

/// The elements' binding to the stage: the level, the snake and the registries are the stage
/// manager's, the stars and the pick-up range the spawn manager's, the notices the play flow's
/// (handed over as `StagePlayFlow`).
class StageElementServices : public StageServices {
public:
    explicit StageElementServices(StagePlayFlow playFlow = {}) : _playFlow(std::move(playFlow)) {}

    Snake* GetSnake() override;
    LevelBase* GetLevel() override;
    std::vector<engine::Ref<Monster>> GetAllMoster() override;
    void SetAllMonsterSpeed() override;
    void AddAttackMonster(Monster& monster) override;
    void RemoveAttackMonster(Monster& monster) override;
    void ReturnMonster(Monster& monster) override;
    void RemoveMonster(Monster& monster) override;
    void OnMonsterDied(Monster& monster) override;
    void DieAllAttackMonster() override;
    Monster* SpawnMonster(const MonsterDataTmp& entry, engine::Vector3 point) override;
    void StoneMonsterBron(engine::Vector3 position, const MonsterDataInfo& info) override;
    void AddSpawn(engine::Component& circlable) override;
    void RemoveSpawn(engine::Component& circlable) override;
    void OnStarVanished() override;
    void RemoveStone(engine::Component& stone) override;
    void AddStar(Star& star) override;
    void RemoveStar(Star& star) override;
    engine::Transform* GetSpawnContainer() override;
    void BeThunderStruck(engine::Vector3 position, float range) override;
    void StartRange() override;
    void StopRange() override;
    bool GetIsRange() override;
    void SetRangeValue(float value) override;
    float GetRangeValue() override;
    engine::Event<>& StartGameEvent() override;
    engine::Event<>& LeaveGameEvent() override;

private:
    StagePlayFlow _playFlow;
};
