#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/play/PlayManager.h"
#include "core/reward/IReward.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageTestContext.h"
#include "core/tools/Tools.h"
#include "engine/time/Time.h"

namespace {

struct Coin : IReward {
    int GetCount() override { return 1; }
    engine::Vector3 GetPosition() override { return {}; }
};

/// The stage and play flow as at startup, and no HUD at all.
class RewardComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        _combos += rewards().ComboEvent.Connect({this, &RewardComboTest::OnCombo});
    }
    RewardManager& rewards() { return RewardManager::GetInstance(); }
    void Collect() {
        Coin coin;
        rewards().AddReward(coin);
    }
    void OnCombo(int combo) { combos.push_back(combo); }

    StageTestContext s;
    std::vector<int> combos;

private:
    engine::Connections _combos;
};

}  // namespace

TEST_F(RewardComboTest, RewardsLessThanThreeSecondsApartMakeACombo) {
    Collect();
    EXPECT_EQ(rewards().GetDoubleHit(), 1);
    EXPECT_FLOAT_EQ(Tools::CalDoubleHitAudioSpeed(), 1.0f);
    s.ctx.Simulate(2.9);
    Collect();
    EXPECT_EQ(rewards().GetDoubleHit(), 2) << "2.9 s apart continues the combo";
    EXPECT_FLOAT_EQ(Tools::CalDoubleHitAudioSpeed(), 1.05f) << "the star sound rises with the combo";
    const nlohmann::json dump = rewards().DumpState();
    EXPECT_EQ(dump["doubleHit"], 2);
    EXPECT_EQ(dump["maxDoubleHit"], 2);

    s.ctx.Simulate(3.05);
    EXPECT_EQ(rewards().GetDoubleHit(), 0) << "3 s without a reward ends it";
    EXPECT_EQ(rewards().GetMaxDoubleHit(), 2) << "the best stays";
    Collect();
    EXPECT_EQ(rewards().GetDoubleHit(), 1);
    EXPECT_EQ(rewards().GetMaxDoubleHit(), 2);
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(rewards().GetRewardCount(), 3) << "the coins count apart from the combo";
}

TEST_F(RewardComboTest, AGameHeldAtTimeScaleZeroHoldsTheComboAndLeavingClearsItAll) {
    PlayManager::GetInstance().StartGame(1);
    s.ctx.Frames(2);
    Collect();
    Collect();
    engine::Time::SetTimeScale(0);
    s.ctx.Simulate(5);
    EXPECT_EQ(rewards().GetDoubleHit(), 2) << "a held game does not run the combo's clock";
    engine::Time::SetTimeScale(1);
    s.ctx.Simulate(2.5);
    EXPECT_EQ(rewards().GetDoubleHit(), 2);

    PlayManager::GetInstance().LeaveGame();
    EXPECT_EQ(rewards().GetDoubleHit(), 0);
    EXPECT_EQ(rewards().GetMaxDoubleHit(), 0);
    EXPECT_EQ(rewards().GetRewardCount(), 0);
    EXPECT_EQ(combos.back(), 0);
}
