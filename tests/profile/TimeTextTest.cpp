/*
 * Checks the conversion between local times and their text in both directions. Times built from
 * calendar fields are formatted and parsed back, malformed or impossible texts must give no value,
 * and the minimum date must sort before later days.
 */
#include <gtest/gtest.h>

#include "engine/platform/TimeText.h"

using namespace std::chrono;
using engine::LocalTime;
using engine::TimeText;

namespace {

LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace

TEST(TimeText, WritesOneLayoutAndReadsItBackToTheSecond) {
    const struct {
        LocalTime t;
        const char* text;
    } cases[] = {
        {At(2026, 12, 23, 14, 3, 5), "2026-12-23 14:03:05"},
        {At(2024, 2, 29, 0, 0, 0), "2024-02-29 00:00:00"},
        {At(1999, 12, 31, 23, 59, 59), "1999-12-31 23:59:59"},
        {TimeText::MinDate(), "0001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::Format(c.t), c.text);
        // Parse returns an optional, so a refused text compares unequal and fails here too.
        EXPECT_EQ(TimeText::Parse(c.text), c.t) << c.text;
    }
    EXPECT_EQ(TimeText::MinDateText(), "0001-01-01 00:00:00");
}

TEST(TimeText, RefusesAnythingElse) {
    // Some have the wrong shape, such as the trailing space; others have the right shape but an
    // impossible value: 2025 has no 29 February, though 2024 above does.
    for (const char* text :
         {"", "2026-12-23", "2026-12-23T14:03:05", "2026-12-23 14:03:05 ", "2026-13-01 00:00:00",
          "2025-02-29 00:00:00", "2026-12-23 24:00:00", "2026-12-23 23:60:00", "0000-01-01 00:00:00",
          "2026-1a-23 14:03:05", "12/23/2026 2:03:05 PM"}) {
        EXPECT_FALSE(TimeText::Parse(text).has_value()) << text;
    }
}

TEST(TimeText, MinimumDateIsBeforeEveryRealDay) {
    const auto minDate = TimeText::Parse(TimeText::MinDateText());
    ASSERT_TRUE(minDate);
    EXPECT_LT(*minDate, At(1970, 1, 1, 0, 0, 0));
    // Compared as whole days, 0001-01-01 must still come before 0001-01-02.
    EXPECT_LT(floor<days>(*minDate), floor<days>(At(1, 1, 2, 0, 0, 0)));
}
