/*
 * Overrides FoldSpeed in the snake's config while the effect runs and writes the skill's value
 * back at the end.
 */
#include "elements/props/TailSpeedProp.h"

#include "core/config/SnakeConfig.h"
#include "elements/props/PropManager.h"
#include "engine/scene/GameObject.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_tail_speedModel.h"

namespace {
float TailSpeedSkillValue() {
    int level = PlayerManager::GetInstance().GettailspeedLevel();
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::snake_skill_tail_speedModel>(
        "snake_skill_tail_speed", level);
    return row ? row->tail_speed_value : 0.0f;
}
}  // namespace

void TailSpeedProp::StartProp() {
    const auto* row = Row(PropManager::kTailSpeedRow);
    Snake* snake = GetComponent<Snake>();
    // Both are needed before anything changes; otherwise the effect would count as running with no
    // speed applied.
    if (!row || !snake) return;
    // Read from the skill table, not from the current FoldSpeed. On a restart FoldSpeed already
    // holds the prop's value, and saving that would make the boost permanent.
    tailSpeed = TailSpeedSkillValue();
    snake->GetSnakeCongfig().FoldSpeed = row->value;
    Take(*row);
}

void TailSpeedProp::OnEnd() {
    if (Snake* snake = GetComponent<Snake>()) snake->GetSnakeCongfig().FoldSpeed = tailSpeed;
}
