#include "elements/base/StageServices.h"

#include "engine/core/Context.h"

namespace {
struct StageServicesHolder {
    std::unique_ptr<StageServices> services = std::make_unique<StageServices>();
};
}  // namespace

StageServices& StageServices::Current() {
    return *engine::Context::Current().Service<StageServicesHolder>().services;
}

void StageServices::Install(std::unique_ptr<StageServices> services) {
    if (services) engine::Context::Current().Service<StageServicesHolder>().services = std::move(services);
}

Snake* StageServices::GetSnake() {
    return snake.Get();
}
LevelBase* StageServices::GetLevel() {
    return nullptr;
}

std::vector<engine::Ref<Monster>> StageServices::GetAllMoster() {
    return {};
}
void StageServices::SetAllMonsterSpeed() {}
void StageServices::AddAttackMonster(Monster&) {}
void StageServices::RemoveAttackMonster(Monster&) {}
void StageServices::ReturnMonster(Monster&) {}
void StageServices::RemoveMonster(Monster&) {}
void StageServices::OnMonsterDied(Monster&) {}
void StageServices::DieAllAttackMonster() {}
Monster* StageServices::SpawnMonster(const MonsterDataTmp&, engine::Vector3) {
    return nullptr;
}
void StageServices::StoneMonsterBron(engine::Vector3, const MonsterDataInfo&) {}

void StageServices::AddSpawn(engine::Component&) {}
void StageServices::RemoveSpawn(engine::Component&) {}
void StageServices::OnStarVanished() {}
void StageServices::RemoveStone(engine::Component&) {}
void StageServices::AddStar(Star&) {}
void StageServices::RemoveStar(Star&) {}
engine::Transform* StageServices::GetSpawnContainer() {
    return nullptr;
}
void StageServices::BeThunderStruck(engine::Vector3, float) {}

void StageServices::StartRange() {
    isRange = true;
}
void StageServices::StopRange() {
    isRange = false;
}
bool StageServices::GetIsRange() {
    return isRange;
}
void StageServices::SetRangeValue(float value) {
    rangeValue = value;
}
float StageServices::GetRangeValue() {
    return rangeValue;
}
