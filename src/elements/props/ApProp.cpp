/*
 * Multiplies the snake's attack in its config for a limited time. StartProp saves the value to
 * restore before it changes the config, and OnEnd writes it back.
 */
#include "elements/props/ApProp.h"

#include "core/config/SnakeConfig.h"
#include "elements/props/PropManager.h"
#include "engine/scene/GameObject.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_apModel.h"

namespace {
float AttackSkillValue() {
    int level = PlayerManager::GetInstance().GetapLevel();
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::snake_skill_apModel>("snake_skill_ap", level);
    return row ? static_cast<float>(row->ap_value) : 0.0f;
}
}  // namespace

void ApProp::StartProp() {
    const auto* row = Row(PropManager::kApRow);
    Snake* snake = GetComponent<Snake>();
    if (!row || !snake) return;
    // Read from the table and not from the config, which may already be multiplied. With a skill
    // value of 10 and a row value of 2, two pick-ups give 20, then 40, and the end still restores
    // 10.
    ap = AttackSkillValue();
    SnakeConfig& config = snake->GetSnakeCongfig();
    config.AP = config.AP * row->value;
    Take(*row);
}

void ApProp::OnEnd() {
    if (Snake* snake = GetComponent<Snake>()) snake->GetSnakeCongfig().AP = ap;
}
