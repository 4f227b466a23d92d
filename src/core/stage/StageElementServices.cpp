#include "core/stage/StageElementServices.h"

#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"

Snake* StageElementServices::GetSnake() {
    return StageManager::GetInstance().GetSnake();
}

LevelBase* StageElementServices::GetLevel() {
    return StageManager::GetInstance().GetLevel();
}

std::vector<engine::Ref<Monster>> StageElementServices::GetAllMoster() {
    std::vector<engine::Ref<Monster>> monsters;
    for (Monster* m : StageManager::GetInstance().GetAllMoster()) monsters.emplace_back(m);
    return monsters;
}

void StageElementServices::SetAllMonsterSpeed() {
    for (Monster* m : StageManager::GetInstance().GetAllMoster()) m->SetMonsterSpeed();
}

void StageElementServices::AddAttackMonster(Monster& monster) {
    StageManager::GetInstance().AddAttackMonster(monster);
}

void StageElementServices::RemoveAttackMonster(Monster& monster) {
    StageManager::GetInstance().RemoveAttackMonster(monster);
}

void StageElementServices::ReturnMonster(Monster& monster) {
    StageManager::GetInstance().ReturnMonster(monster);
}

void StageElementServices::RemoveMonster(Monster& monster) {
    StageManager::GetInstance().RemoveMonster(monster);
}

void StageElementServices::OnMonsterDied(Monster& monster) {
    StageManager::GetInstance().OnMonsterDied(monster);
}

void StageElementServices::DieAllAttackMonster() {
    StageManager::GetInstance().DieAllAttackMonster();
}

Monster* StageElementServices::SpawnMonster(const MonsterDataTmp& entry, engine::Vector3 point) {
    return StageManager::GetInstance().SpawnMonster(entry, point);
}

void StageElementServices::StoneMonsterBron(engine::Vector3 position, const MonsterDataInfo& info) {
    StageManager::GetInstance().StoneMonsterBron(position, info);
}

void StageElementServices::AddSpawn(engine::Component& circlable) {
    StageManager::GetInstance().AddSpawn(circlable);
}

void StageElementServices::RemoveSpawn(engine::Component& circlable) {
    StageManager::GetInstance().RemoveSpawn(circlable);
}

void StageElementServices::OnStarVanished() {
    StageManager::GetInstance().OnStarVanished();
}

void StageElementServices::RemoveStone(engine::Component& stone) {
    StageManager::GetInstance().RemoveStone(stone);
}

void StageElementServices::AddStar(Star& star) {
    SpawnManager::Instance().AddStar(star);
}

void StageElementServices::RemoveStar(Star& star) {
    SpawnManager::Instance().RemoveStar(star);
}

engine::Transform* StageElementServices::GetSpawnContainer() {
    return SpawnManager::Instance().GetSpawnContainer();
}

void StageElementServices::BeThunderStruck(engine::Vector3 position, float range) {
    StageManager::GetInstance().BeThunderStruck(position, range);
}

void StageElementServices::StartRange() {
    SpawnManager::Instance().StartRange();
}

void StageElementServices::StopRange() {
    SpawnManager::Instance().StopRange();
}

bool StageElementServices::GetIsRange() {
    return SpawnManager::Instance().GetIsRange();
}

void StageElementServices::SetRangeValue(float value) {
    SpawnManager::Instance().SetRangeValue(value);
}

float StageElementServices::GetRangeValue() {
    return SpawnManager::Instance().GetRangeValue();
}

engine::Event<>& StageElementServices::StartGameEvent() {
    return _playFlow.startGameEvent ? *_playFlow.startGameEvent : StageServices::StartGameEvent();
}

engine::Event<>& StageElementServices::LeaveGameEvent() {
    return _playFlow.leaveGameEvent ? *_playFlow.leaveGameEvent : StageServices::LeaveGameEvent();
}
