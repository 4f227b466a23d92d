/*
 * Widens the star attraction through SpawnManager while the effect runs and hands control back to
 * it at the end.
 */
#include "elements/props/RangeProp.h"

#include "core/stage/SpawnManager.h"
#include "elements/props/PropManager.h"
#include "profile/PlayerManager.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_money_rangeModel.h"

void RangeProp::StartProp() {
    const auto* row = Row(PropManager::kRangeRow);
    // Without the row nothing is touched, so the effect is not marked as taken.
    if (!row) return;
    int level = PlayerManager::GetInstance().GetrangevalueLevel();
    const auto* skill = Tables::ModelManager::Instance().getModel<Tables::snake_skill_money_rangeModel>(
        "snake_skill_money_range", level);
    range = skill ? skill->money_range_value : 0.0f;
    SpawnManager& spawn = SpawnManager::Instance();
    // The distance is set before StartRange so that the attraction does not begin with an earlier
    // value.
    spawn.SetRangeValue(row->value);
    spawn.StartRange();
    Take(*row);
}

void RangeProp::OnEnd() {
    SpawnManager::Instance().StopRange();
}
