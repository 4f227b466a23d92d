// The clock the timed rewards credit by: the device clock judged against the latest reading the
// profile has seen, a clock set back waiting for it, a long way back taken as a corrected error,
// new days only forward, and a profile from before the latest reading was kept.
#include <gtest/gtest.h>

#include "engine/platform/TimeText.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileTestContext.h"
#include "profile/RewardClock.h"
#include "profile/VigorRefill.h"

namespace {

using namespace std::chrono;

engine::LocalTime At(const char* text) {
    return *engine::TimeText::Parse(text);
}

}  // namespace

TEST(RewardClock, ReadingsBehindTheLatestWaitAndOnlyALongWayBackRestartsTheClock) {
    const struct Case {
        const char* what;
        seconds latestAhead;  // the stored latest reading, relative to the clock
        bool behind, restarted;
    } cases[] = {
        {"forward", -hours(5), false, false},
        {"the same second", seconds(0), false, false},
        {"an hour back", hours(1), true, false},
        {"thirty days back", days(30), true, false},
        {"a second more than thirty days back", days(30) + seconds(1), false, true},
        {"years back", days(3 * 365), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileTestContext ctx;
        auto pm = ctx.Launch();
        const engine::LocalTime now = ctx.clock->Now();
        const std::string latest = engine::TimeText::Format(now + c.latestAhead);
        // Credited up to the latest reading, and one video long before it.
        pm->SetVigorLastTime(latest);
        pm->SetUIGetCoinsLastAdsTime("2020-05-05 10:00:00");
        pm->SetLatestSeenTime(latest);
        engine::Log::Reset();

        const RewardClock::Reading r = RewardClock::Read(*pm);
        EXPECT_EQ(r.now, now);
        EXPECT_EQ(r.Behind(), c.behind);
        const auto disk = ctx.OnDisk();
        if (c.behind) {
            EXPECT_EQ(r.credit, now + c.latestAhead) << "credit stands at the latest reading";
            EXPECT_EQ(r.SecondsBehind(), c.latestAhead.count());
            EXPECT_EQ(disk["latestSeenTime"], latest) << "the latest reading is never moved back";
            EXPECT_EQ(disk["vigorLastTime"], latest) << "nor is the time already counted";
        } else {
            EXPECT_EQ(r.credit, now);
            EXPECT_EQ(r.SecondsBehind(), 0);
            EXPECT_EQ(disk["latestSeenTime"], pm->NowText()) << "on disk before a reward acts on it";
        }
        if (c.restarted) {
            EXPECT_EQ(disk["vigorLastTime"], pm->NowText()) << "times after now come back to now";
            EXPECT_EQ(engine::Log::WarningCount(), 1u);
            RewardClock::Read(*pm);
            EXPECT_EQ(engine::Log::WarningCount(), 1u) << "logged once, not on every reading";
        } else {
            EXPECT_EQ(engine::Log::WarningCount(), 0u);
        }
        EXPECT_EQ(disk["UIGetCoinsLastAdsTime"], "2020-05-05 10:00:00") << "earlier times stay";
    }
}

TEST(RewardClock, ANewDayIsADateAfterTheStoredOneAndNotBeforeTheLatestSeen) {
    const struct Case {
        const char* stored;
        const char* now;
        const char* latest;
        bool newDay;
    } cases[] = {
        {"2026-12-22 20:00:00", "2026-12-23 08:00:00", "2026-12-23 08:00:00", true},   // the next day
        {"2026-12-23 23:59:59", "2026-12-24 00:00:00", "2026-12-24 00:00:00", true},   // across midnight
        {"2026-12-19 09:00:00", "2026-12-23 08:00:00", "2026-12-23 08:00:00", true},   // days missed
        {"", "2026-12-23 08:00:00", "2026-12-23 08:00:00", true},                      // never
        {"0001-01-01 00:00:00", "2026-12-23 08:00:00", "2026-12-23 08:00:00", true},   // the minimum date
        {"2026-12-23 01:00:00", "2026-12-23 23:00:00", "2026-12-23 23:00:00", false},  // the same day
        {"2026-12-24 01:00:00", "2026-12-23 08:00:00", "2026-12-24 01:00:00", false},  // stored ahead
        {"2026-12-20 09:00:00", "2026-12-23 23:00:00", "2026-12-24 01:00:00", false},  // a date behind
        {"2026-12-20 09:00:00", "2026-12-24 00:30:00", "2026-12-24 01:00:00", true},   // behind, same date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " at " + c.now);
        const RewardClock::Reading r{At(c.now), At(c.latest)};
        EXPECT_EQ(r.IsNewDay(c.stored), c.newDay);
    }
}

// A file the game wrote before the latest reading was kept: every key as it was, and the latest
// reading taken from its latest stored time.
TEST(RewardClock, AProfileWithoutTheLatestReadingLoadsUnchangedAndCountsForwardAsBefore) {
    ProfileTestContext ctx;
    const std::string before =
        R"({"Level":1,"Coin":5400,"Diamond":35,"GameLevel":14,"GrandProgress":40,"Vigor":50,"ap":3,)"
        R"("dailymoney":2,"hp":4,"moneymultiply":1,"rangevalue":2,"speed":3,"tailspeed":2,)"
        R"("dailymoneyLastTime":"2026-12-23 09:00:00","vigorLastTime":"2026-12-23 13:33:05",)"
        R"("IsGetVigorLevel":13,"language":"English","signDay":4,"lastSignDay":"2026-12-22 19:45:10",)"
        R"("isNewPlay":false,"isNewAttack":false,"isNewSkill":false,"isFirstLogin":false,)"
        R"("UIGetCoinsLastAdsTime":"2026-12-23 11:20:00","GetADSDiamondLastTime":"2026-12-22 21:00:00",)"
        R"("GetADSCount":0})";
    ctx.dir.Write("player_data", before);
    auto pm = ctx.Launch();
    EXPECT_EQ(ctx.dir.Read("player_data"), before) << "loading writes nothing";
    nlohmann::json fields = PlayerDataJson::ToJson(pm->GetPlayerData());
    EXPECT_EQ(fields["latestSeenTime"], "2026-12-23 13:33:05");
    fields.erase("latestSeenTime");
    EXPECT_EQ(fields, nlohmann::json::parse(before));
    EXPECT_EQ(engine::Log::WarningCount(), 0u);

    // 14:03:05 now: the half hour since vigorLastTime pays as it always did.
    const VigorRefill::State state = VigorRefill::Recount(*pm, {330, 1, 80});
    EXPECT_EQ(state.energy, 55);
    EXPECT_EQ(state.waitSeconds, 0);
    EXPECT_EQ(state.secondsLeft, 180);
    EXPECT_TRUE(RewardClock::Read(*pm).IsNewDay(pm->GetSignDate()));
    EXPECT_TRUE(RewardClock::Read(*pm).IsNewDay(pm->GetADSDiamondLastTime()));
    EXPECT_EQ(ctx.OnDisk()["latestSeenTime"], pm->NowText());
}
