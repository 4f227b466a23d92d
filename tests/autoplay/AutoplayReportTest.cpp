/*
 * Pins down the exact text of the autoplay report: the line for one level attempt and the summary
 * by bands of ten levels. The attempts are built by hand as aggregates, so the order of
 * LevelAttempt's fields matters here.
 */
#include <gtest/gtest.h>

#include "autoplay/AutoplayReport.h"

namespace {

using autoplay::AutoplayReport;
using autoplay::LevelAttempt;

TEST(AutoplayReport, LineShowsTheAttemptAndOnlyARealWait) {
    LevelAttempt a{7, true, 74.24, 40, 40, 12, 0, 0, 120, 0};
    EXPECT_EQ(AutoplayReport::Line(a),
              "level 7: passed in 74.2 s, stars 40/40, loops 12, deaths 0, revives 0, coins +120");
    a.passed = false;
    // The wait is held in seconds and printed in minutes: 1650 / 60 = 27.5.
    a.waitedForEnergy = 1650;
    EXPECT_EQ(AutoplayReport::Line(a),
              "level 7: failed in 74.2 s, stars 40/40, loops 12, deaths 0, revives 0, "
              "coins +120, waited 27.5 min for energy");
}

TEST(AutoplayReport, SummaryCountsPassesPerAttemptInBandsOfTen) {
    AutoplayReport r;
    // Level 10 is the last of the first band, level 11 the first of the second; a band with
    // no attempt (21-30) is not listed.
    for (int level : {1, 10}) r.Add({level, true});
    r.Add({10, false});
    // One death and a 300 s wait, which the last summary line shows as 5.0 min.
    r.Add({11, false, 0, 0, 0, 0, 1, 0, 0, 300});
    r.Add({31, true});
    EXPECT_EQ(r.Summary(),
              "summary: pass rate (passes per attempt) by band of ten levels\n"
              "  levels 1-10: 2 passes / 3 attempts = 66.7 %\n"
              "  levels 11-20: 0 passes / 1 attempts = 0.0 %\n"
              "  levels 31-40: 1 passes / 1 attempts = 100.0 %\n"
              "  all: 3 passes / 5 attempts = 60.0 %, waited 5.0 min for energy");
}

}  // namespace
