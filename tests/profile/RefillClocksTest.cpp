// The two clocks that refill with time: energy periods counted from `vigorLastTime` and the daily
// income's ticks counted from the last collection, each from a stored time and a moved clock.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/TimeText.h"
#include "profile/DailyIncome.h"
#include "profile/ProfileTestContext.h"
#include "profile/VigorRefill.h"

namespace {

using std::chrono::seconds;
const VigorRefill::Timing kVigor{330, 1, 80};
const DailyIncome::Timing kIncome{10, 86400};

}  // namespace

TEST(VigorRefillCount, WholePeriodsUpToTheCapAndTheRunningRemainder) {
    const engine::LocalTime last = ProfileTestContext::Start();
    struct Case {
        int energy;
        long long elapsed;
        int energyAfter, periods;
        bool running;
        double fill;
        int secondsLeft;
    } cases[] = {
        {50, 1800, 55, 5, true, 150.0 / 330, 180},  // 30 minutes closed
        {78, 2 * 86400, 80, 523, false, 1, 0},      // two days: stops at the cap
        {80, 1000, 80, 3, false, 1, 0},             // at the cap: credited to itself, nothing runs
        {90, 86400, 90, 0, false, 1, 0},            // above the cap: no regeneration at all
        {79, 329, 79, 0, true, 329.0 / 330, 1},     // a second short of the next point
        {50, -100, 50, 0, true, 0, 330},            // clock set back: no time ran
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const auto count = VigorRefill::CountFrom(c.energy, last, last + seconds(c.elapsed), kVigor);
        EXPECT_EQ(count.state.energy, c.energyAfter);
        EXPECT_EQ(count.periods, c.periods);
        EXPECT_EQ(count.state.running, c.running);
        EXPECT_NEAR(count.state.fill, c.fill, 1e-9);
        if (c.running) {
            EXPECT_EQ(count.state.secondsLeft, c.secondsLeft);
        }
        // Credit moves the stored time by whole periods, keeping the running remainder uncredited.
        EXPECT_EQ(count.creditedUpTo, last + seconds(330LL * c.periods));
    }
}

TEST(VigorRefillCount, CountdownTextIsMinutesAndSecondsThenPlusOne) {
    const std::pair<int, const char*> cases[] = {
        {180, "03:00 +1"}, {330, "05:30 +1"}, {59, "00:59 +1"}, {0, "00:00 +1"}, {-5, "00:00 +1"}};
    for (auto [s, text] : cases) EXPECT_EQ(VigorRefill::CountdownText(s), text) << s;
}

TEST(VigorRefillProfile, CreditsAreStoredWithTheirTimeAndAClockSetBackWaitsForThem) {
    ProfileTestContext ctx;
    auto pm = ctx.Launch();
    pm->SetVigorAndLastTime(50, engine::TimeText::Format(ctx.clock->Now() - seconds(1800)));
    auto state = VigorRefill::Recount(*pm, kVigor);
    EXPECT_EQ(state.energy, 55);
    auto disk = ctx.OnDisk();
    EXPECT_EQ(disk["Vigor"], 55);
    EXPECT_EQ(disk["vigorLastTime"], engine::TimeText::Format(ctx.clock->Now() - seconds(150)));

    // A recount straight after finds nothing more to credit and the same remainder.
    state = VigorRefill::Recount(*pm, kVigor);
    EXPECT_EQ(state.energy, 55);
    EXPECT_EQ(state.secondsLeft, 180);

    // A period that ends in the app moves the time to now in the same save.
    ctx.clock->Advance(seconds(180));
    EXPECT_EQ(VigorRefill::CreditPeriod(*pm, kVigor), 56);
    disk = ctx.OnDisk();
    EXPECT_EQ(disk["Vigor"], 56);
    EXPECT_EQ(disk["vigorLastTime"], pm->NowText());
    ctx.clock->Advance(seconds(10));
    auto restarted = ctx.Launch();
    state = VigorRefill::Recount(*restarted, kVigor);
    EXPECT_EQ(state.energy, 56) << "a restart does not credit the same period again";
    EXPECT_EQ(state.secondsLeft, 320);

    // Above the cap a period end changes nothing; at it the energy stays at the cap.
    restarted->SetVigorAndLastTime(85, restarted->NowText());
    EXPECT_EQ(VigorRefill::CreditPeriod(*restarted, kVigor), 85);
    restarted->SetVigorAndLastTime(80, restarted->NowText());
    EXPECT_EQ(VigorRefill::CreditPeriod(*restarted, kVigor), 80);

    // The clock was set back an hour: no credit, and the period waits for the clock to reach the
    // time already credited, which stays stored; no period ends while it waits.
    const std::string credited = engine::TimeText::Format(ctx.clock->Now() + seconds(3600));
    restarted->SetVigorAndLastTime(60, credited);
    state = VigorRefill::Recount(*restarted, kVigor);
    EXPECT_EQ(state.energy, 60);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.waitSeconds, 3600);
    EXPECT_EQ(state.secondsLeft, 330);
    EXPECT_EQ(VigorRefill::CreditPeriod(*restarted, kVigor), std::nullopt);
    EXPECT_EQ(VigorRefill::RestartAtNow(*restarted), 3600);
    EXPECT_EQ(ctx.OnDisk()["Vigor"], 60);
    EXPECT_EQ(ctx.OnDisk()["vigorLastTime"], credited);
    ctx.clock->Advance(seconds(3600 + 330));
    EXPECT_EQ(VigorRefill::Recount(*restarted, kVigor).energy, 61) << "credit resumes from there";
}

TEST(DailyIncomeCount, TicksSinceTheCollectionUpToTheCap) {
    const engine::LocalTime last = ProfileTestContext::Start();
    const int max = 3 * 8640;
    struct Case {
        long long elapsed;
        int coins;
        double remaining, fill;
    } cases[] = {
        {0, 0, 86400, 0},         {5, 0, 86395, 0.5}, {10, 3, 86390, 0},      {20, 6, 86380, 0},
        {86399, max - 3, 1, 0.9}, {86400, max, 0, 1}, {5 * 86400, max, 0, 1}, {-3600, 0, 86400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const auto count = DailyIncome::CountFrom(last, last + seconds(c.elapsed), kIncome, 3);
        EXPECT_EQ(count.coinsNum, c.coins);
        EXPECT_DOUBLE_EQ(count.remainingTime, c.remaining);
        EXPECT_NEAR(count.fill, c.fill, 1e-9);
    }
    EXPECT_EQ(DailyIncome::MaxCoins(kIncome, 3), max);
    // Designer values large enough to overflow an int are held at its maximum, never negative.
    EXPECT_EQ(DailyIncome::MaxCoins({1, INT_MAX}, INT_MAX), INT_MAX);
    EXPECT_EQ(DailyIncome::CountFrom(last, last + seconds(86400), {1, INT_MAX}, INT_MAX).coinsNum, INT_MAX);
}

TEST(DailyIncomeCount, TimeLeftIsHoursAndMinutesFromOneHourOtherwiseMinutesAndSeconds) {
    const std::pair<double, const char*> cases[] = {
        {59 * 60, "59:00"}, {61 * 60, "01:01"}, {3600, "01:00"}, {3599.9, "59:59"},
        {86400, "24:00"},   {0, "00:00"},       {-1, "00:00"},
    };
    for (auto [s, text] : cases) EXPECT_EQ(DailyIncome::TimeLeftText(s), text) << s;
}
