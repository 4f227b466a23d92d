/*
 * Keeps the running coin total: AddReward raises it and announces it to listeners, while Init
 * connects the dump section and the star sound to the pick-up combo.
 */
#include "core/reward/RewardManager.h"

#include <nlohmann/json.hpp>

#include "core/tools/Tools.h"
#include "elements/stars/IReward.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "screens/hud/UIGoldDoubleHit.h"

RewardManager& RewardManager::GetInstance() {
    return engine::Context::Current().Service<RewardManager>();
}

void RewardManager::Init() {
    // Repeated calls must not register the dump section twice.
    if (_inited) return;
    _inited = true;
    engine::Context::Current().Service<engine::StateDump>().Add("reward", [this] { return DumpState(); });
    // The star sound's pitch follows the pick-up combo.
    Tools::GetState().comboSource = [] {
        const UIGoldDoubleHit* combo = UIGoldDoubleHit::Instance();
        return combo ? combo->GetDoubleHit() : 0;
    };
}

void RewardManager::AddReward(IReward& reward) {
    rewardCount += reward.GetCount();
    AddRewardEvent.Invoke(rewardCount);
}

nlohmann::json RewardManager::DumpState() const {
    const UIGoldDoubleHit* combo = UIGoldDoubleHit::Instance();
    return {{"rewardCount", rewardCount},
            {"doubleHit", combo ? combo->doubleHit : 0},
            {"maxDoubleHit", combo ? combo->maxDoubleHit : 0}};
}
