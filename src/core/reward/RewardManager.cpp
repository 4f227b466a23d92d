#include "core/reward/RewardManager.h"

#include <nlohmann/json.hpp>

#include "core/reward/IReward.h"
#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/time/Time.h"

RewardManager& RewardManager::GetInstance() {
    return engine::Context::Current().Service<RewardManager>();
}

RewardManager::~RewardManager() {
    if (_context) _context->RemoveFrameHook(_tickHook);
}

void RewardManager::Init() {
    if (_context) return;
    _context = &engine::Context::Current();
    _context->Service<engine::StateDump>().Add("reward", [this] { return DumpState(); });
    // After the components' Update, so a reward collected in this frame's steps starts its
    // combo's 3 s before the frame's time is taken off.
    _tickHook =
        _context->AddFrameHook(engine::FramePhase::Update, 0, [this] { Tick(engine::Time::deltaTime()); });
    // The star sound's pitch follows the pick-up combo.
    Tools::GetState().comboSource = [context = _context] {
        const RewardManager* rewards = context->FindService<RewardManager>();
        return rewards ? rewards->GetDoubleHit() : 0;
    };
}

void RewardManager::AddReward(IReward& reward) {
    rewardCount += reward.GetCount();
    AddRewardEvent.Invoke(rewardCount);
    doubleTime = kComboTime;
    ++doubleHit;
    if (doubleHit > maxDoubleHit) maxDoubleHit = doubleHit;
    ComboEvent.Invoke(doubleHit);
}

void RewardManager::Clear() {
    rewardCount = 0;
    maxDoubleHit = 0;
    EndCombo();
}

void RewardManager::Tick(float deltaTime) {
    if (doubleTime <= 0) return;
    doubleTime -= deltaTime;
    if (doubleTime <= 0) EndCombo();
}

void RewardManager::EndCombo() {
    doubleHit = 0;
    doubleTime = 0;
    ComboEvent.Invoke(0);
}

nlohmann::json RewardManager::DumpState() const {
    return {{"rewardCount", rewardCount}, {"doubleHit", doubleHit}, {"maxDoubleHit", maxDoubleHit}};
}
