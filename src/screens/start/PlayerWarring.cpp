#include "screens/start/PlayerWarring.h"

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/PanelInstance.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "tables/LevelModel.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_apModel.h"
#include "tables/snake_skill_hpModel.h"

namespace {
constexpr int kLastWarnedLevel = 40;
}

PlayerWarring* PlayerWarring::Instance() {
    return NorkCore::PanelInstance<PlayerWarring>::Get();
}

void PlayerWarring::Awake() {
    NorkCore::PanelInstance<PlayerWarring>::Set(this);
    _attack = NorkCore::AppExtMethod::GetObjectOrWarn(&transform(), "Attack", "PlayerWarring");
    _hp = NorkCore::AppExtMethod::GetObjectOrWarn(&transform(), "Hp", "PlayerWarring");
}

void PlayerWarring::OnDestroy() {
    NorkCore::PanelInstance<PlayerWarring>::Release(this);
}

void PlayerWarring::Update() {
    bool pressed = false;
    // Only a touch that has just begun counts; a finger held down since before the bubbles
    // appeared doesn't dismiss them.
    for (const auto& touch : engine::Input::Instance().touches())
        pressed = pressed || touch.phase == engine::TouchPhase::Began;
    if (!pressed) return;
    if (auto* a = _attack.Get()) a->SetActive(false);
    if (auto* h = _hp.Get()) h->SetActive(false);
}

bool PlayerWarring::AttackShown() const {
    const auto* a = _attack.Get();
    return a && a->activeSelf();
}

bool PlayerWarring::HpShown() const {
    const auto* h = _hp.Get();
    return h && h->activeSelf();
}

void PlayerWarring::ShowWarring(int levelId) {
    if (levelId < 1 || levelId > kLastWarnedLevel) return;
    PlayerManager& player = PlayerManager::GetInstance();
    passedLevel = player.GetIsGetVigorLevel();
    // With passedLevel 5, level 5 returns here and level 6 is checked. The values of the previous
    // check then stay in the fields.
    if (passedLevel >= levelId) return;
    const auto& tables = Tables::ModelManager::Instance();
    const auto* level = tables.getModel<Tables::LevelModel>("Level", levelId);
    const auto* ap = tables.getModel<Tables::snake_skill_apModel>("snake_skill_ap", player.GetapLevel());
    const auto* hp = tables.getModel<Tables::snake_skill_hpModel>("snake_skill_hp", player.GethpLevel());
    if (!level || !ap || !hp) {
        engine::Log::Warning("PlayerWarring: no level or skill row for level {}", levelId);
        return;
    }
    levelBlood = Tables::LevelModel::FirstValue(level->enemyBlood).value_or(0.0);
    levelAttack = Tables::LevelModel::FirstValue(level->enemyAttack).value_or(0.0);
    snakeAttack = ap->ap_value;
    snakeHp = hp->hp_value;
    // The limit is inclusive: an attack of 10 brings up the bubble from an enemy blood of 30, not
    // at 29.
    if (levelBlood >= 3 * snakeAttack) {
        if (auto* a = _attack.Get()) a->SetActive(true);
    }
    // With 90 hit points, an enemy attack of 5 gives 18 * 5 = 90 and shows the bubble, while 4
    // gives 72 and doesn't.
    if (18 * levelAttack >= snakeHp) {
        if (auto* h = _hp.Get()) h->SetActive(true);
    }
}
