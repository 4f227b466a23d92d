#include "elements/props/RangeProp.h"

#include "elements/base/StageServices.h"
#include "elements/props/PropManager.h"
#include "profile/PlayerManager.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_money_rangeModel.h"

void RangeProp::StartProp() {
    const auto* row = Row(PropManager::kRangeRow);
    if (!row) return;
    int level = PlayerManager::GetInstance().GetrangevalueLevel();
    const auto* skill = Tables::ModelManager::Instance().getModel<Tables::snake_skill_money_rangeModel>(
        "snake_skill_money_range", level);
    range = skill ? skill->money_range_value : 0.0f;
    StageServices& stage = StageServices::Current();
    stage.SetRangeValue(row->value);
    stage.StartRange();
    Take(*row);
}

void RangeProp::OnEnd() {
    StageServices::Current().StopRange();
}
