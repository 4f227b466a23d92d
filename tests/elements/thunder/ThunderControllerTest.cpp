/*
 * Drives a thunder controller through its cycle of waiting, warning, striking and hiding, and
 * checks what a strike does to the snake and the ground. The cycle is measured in fixed steps: a
 * helper advances frames until the controller changes state and returns the steps taken. The
 * warning fixes the strike position at the head's place of that moment, so moving the head
 * afterwards decides whether the strike hits. Most of the work uses a controller with the test's
 * own timings; the last test turns to the one that the level brings along.
 */
#include <gtest/gtest.h>

#include "core/stage/StageTestContext.h"
#include "elements/ground/Painter.h"
#include "elements/props/InvincibleProp.h"
#include "elements/thunder/ThunderController.h"
#include "engine/scene/GameObject.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"

using engine::Vector3;

namespace {

/// Level 1 with a resting snake and a thunder controller of the test's own timings; the level's
/// own controller is switched off.
class ThunderTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
        level = s.Load(1);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->GetComponent<ThunderController>(), nullptr) << "the stage gives every level thunder";
        // Left running, it could add its own strikes and burnt patches to the ones being counted.
        level->GetComponent<ThunderController>()->SetEnabled(false);
        snake = StageManager::GetInstance().GetSnake();
        snake->Create();
        s.ctx.Frames(2);
    }

    // Hands `Init` the address of the caller's record, so the tests keep that record in a local
    // that lives as long as they use the controller.
    ThunderController& MakeThunder(const ThunderConfig& config) {
        auto& go = s.ctx.CreateObject("thunder", {}, &level->transform());
        auto& thunder = go.AddComponent<ThunderController>();
        thunder.Init(&config);
        return thunder;
    }

    /// Runs frames until the phase changes (or `limit` fixed steps pass); the fixed steps taken.
    long StepsUntilPhaseChange(ThunderController& thunder, long limit = 2000) {
        // Compares the started flag as well as the phase, so the end of the first wait is noticed
        // by whichever of the two changes. Should nothing change, it gives up once `limit` steps
        // have passed and returns at least that number, which then fails an exact comparison.
        const long start = s.ctx.time().fixedStepCount;
        const int phase = thunder.AttackPhase();
        const bool started = thunder.IsStarted();
        while (thunder.AttackPhase() == phase && thunder.IsStarted() == started &&
               s.ctx.time().fixedStepCount - start < limit) {
            s.ctx.Frames(1);
        }
        return s.ctx.time().fixedStepCount - start;
    }

    int Patches() { return StageManager::GetInstance().GetPainter()->BrushCount(); }
    Vector3 Head() { return snake->GetPosition(); }

    StageTestContext s;
    LevelBase* level = nullptr;
    Snake* snake = nullptr;
};

TEST_F(ThunderTest, EveryPhaseEndsOnTheFirstStepPastItsTime) {
    // The step is 0.02 s, so 5 s make 250 steps. A phase ends only once its time is exceeded, so
    // each expected count is one higher: 251, 51, 26 and 101.
    ThunderConfig config;
    config.StartTime = 5;         // 250 steps
    config.WarningTime = 1;       // 50 steps
    config.DisapperaTimer = 0.5;  // 25 steps
    config.Interval = 2;          // 100 steps
    config.Range = 1.5;
    // The snake stands far from the strike so it survives the cycle.
    ThunderController& thunder = MakeThunder(config);
    EXPECT_FALSE(thunder.WarningMark()->activeSelf());
    EXPECT_FALSE(thunder.Strike()->activeSelf());

    EXPECT_EQ(StepsUntilPhaseChange(thunder), 251) << "the first step after 5 s, not the step at 5 s";
    EXPECT_EQ(thunder.AttackPhase(), ThunderController::Warning);
    EXPECT_TRUE(thunder.WarningMark()->activeSelf());
    EXPECT_NEAR(thunder.AttackPos().x, Head().x, 1e-3f);
    EXPECT_NEAR(thunder.AttackPos().z, Head().z, 1e-3f);

    // Out of reach before the strike comes: the chain keeps its head, the ground burns anyway.
    snake->GetSnakeHead()->transform().SetPosition(Head() + Vector3{4, 0, 0});
    s.ctx.Frames(1);
    ASSERT_NEAR(Head().x, thunder.AttackPos().x + 4, 1e-3f);
    // Counted just before the strike, so the one extra patch can be put down to it.
    const int patches = Patches();
    EXPECT_EQ(StepsUntilPhaseChange(thunder) + 1, 51) << "one frame was taken above";
    EXPECT_EQ(thunder.AttackPhase(), ThunderController::Striking);
    EXPECT_FALSE(thunder.WarningMark()->activeSelf());
    EXPECT_TRUE(thunder.Strike()->activeSelf());
    EXPECT_FLOAT_EQ(thunder.Strike()->transform().position().y, 1);
    EXPECT_FALSE(snake->IsDead);
    EXPECT_EQ(Patches(), patches + 1);

    EXPECT_EQ(StepsUntilPhaseChange(thunder), 26);
    EXPECT_EQ(thunder.AttackPhase(), ThunderController::Waiting);
    EXPECT_FALSE(thunder.Strike()->activeSelf());
    // From the second round on `Interval` sets the wait; `StartTime` applies only to the first
    // one.
    EXPECT_EQ(StepsUntilPhaseChange(thunder), 101);
    EXPECT_EQ(thunder.AttackPhase(), ThunderController::Warning);
    EXPECT_NEAR(thunder.AttackPos().x, Head().x, 1e-3f) << "the next warning finds the head where it is now";
}

TEST_F(ThunderTest, AStrikeOnTheHeadKillsItUnlessTheSnakeIsInvincible) {
    ThunderConfig config;
    config.StartTime = 0.1f;
    config.WarningTime = 0.1f;
    config.Interval = 0.1f;
    config.DisapperaTimer = 0.1f;
    config.Range = 1.5;

    // The protected strike has to come first, since the snake does not survive the other one.
    auto& invincible = snake->gameObject().AddComponent<InvincibleProp>();
    invincible.isTake = true;
    invincible.time = 100;
    ThunderController& thunder = MakeThunder(config);
    const int patches = Patches();
    StepsUntilPhaseChange(thunder);  // warning
    StepsUntilPhaseChange(thunder);  // strike
    ASSERT_EQ(thunder.AttackPhase(), ThunderController::Striking);
    EXPECT_FALSE(snake->IsDead) << "invincible";
    EXPECT_EQ(Patches(), patches + 1) << "the patch is painted all the same";

    // The strike is already showing, so lifting the protection takes effect only with the next
    // one, three phase changes later.
    invincible.isTake = false;
    StepsUntilPhaseChange(thunder);  // hidden
    StepsUntilPhaseChange(thunder);  // warning
    StepsUntilPhaseChange(thunder);  // strike
    EXPECT_TRUE(snake->IsDead);
    // Each of the two strikes adds a patch, whether or not the snake is hurt.
    EXPECT_EQ(Patches(), patches + 2);
}

TEST_F(ThunderTest, TheLevelsThunderUsesTheDefaultRecordWhenTheLevelHasNone) {
    auto* own = level->GetComponent<ThunderController>();
    // Repeats the choice expected of the stage, the level's own record if there is one and the
    // default otherwise, so the test holds for either kind of level data.
    const ThunderConfig& expected =
        level->ThunderData ? *level->ThunderData : ConfigManager::GetInstance().GetDefaultThunderConfig();
    EXPECT_FLOAT_EQ(own->Config().StartTime, expected.StartTime);
    EXPECT_FLOAT_EQ(own->Config().Range, expected.Range);
    EXPECT_EQ(own->WarningMark()->transform().parent(), &level->transform()) << "goes with the level";
    // `SetUp` switched this controller off, so it has to be enabled before its first wait can run
    // out.
    own->SetEnabled(true);
    // The extra 0.1 s is five fixed steps, enough to get past `StartTime` itself, on which the
    // warning does not yet begin.
    s.ctx.Simulate(own->Config().StartTime + 0.1);
    EXPECT_TRUE(own->IsStarted()) << "the stage's controller runs on its own";
    EXPECT_TRUE(own->WarningMark()->activeSelf());
}

}  // namespace
