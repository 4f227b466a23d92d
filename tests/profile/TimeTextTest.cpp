#include <gtest/gtest.h>

#include "engine/platform/TimeText.h"

using namespace std::chrono;
using engine::LocalTime;
using engine::TimeText;

namespace {

LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return TimeText::At(local_days{year{y} / month{mo} / day{d}}, h, mi, s);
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
        {At(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {At(7000, 6, 1, 12, 0, 0), "7000-06-01 12:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::Format(c.t), c.text);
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

// The bound is a constant expression: where the sum overflows its type (a 32-bit `long` adding
// minutes since 1970 up to year 9999), this does not compile, so the wasm32 build checks it.
static_assert(TimeText::MaxDate().time_since_epoch().count() == 253402300799LL);
static_assert(sizeof(TimeText::MaxDate().time_since_epoch().count()) >= 8);

TEST(TimeText, ClampsToTheYearsItCanWrite) {
    EXPECT_EQ(TimeText::Format(TimeText::MaxDate() + hours{24 * 400}), "9999-12-31 23:59:59");
    EXPECT_EQ(TimeText::Format(TimeText::MinDate() - hours{1}), "0001-01-01 00:00:00");
    // An ordinary day is not touched by the bounds (a wrapped upper bound clamped it to 1833).
    EXPECT_EQ(TimeText::Format(At(2027, 1, 5, 2, 30, 0)), "2027-01-05 02:30:00");
}
