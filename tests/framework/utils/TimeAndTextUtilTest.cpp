#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/log/Log.h"
#include "framework/utils/AccountUtil.h"
#include "framework/utils/ColorUtil.h"
#include "framework/utils/DebugLog.h"
#include "framework/utils/TimeUtil.h"
#include "support/Checked.h"
#include "support/TestContext.h"

using namespace std::chrono;
using NorkCore::AccountUtil;
using NorkCore::TimeUtil;

TEST(TimeUtil, ClockFormats) {
    struct Case {
        std::int64_t seconds;
        const char* hms;
        const char* ms;
    };
    // Minutes in the short form are not capped at an hour: 3725 seconds is 1 h 2 min 5 s, or
    // 62:05. Hours may pass two digits, and negative input is shown as zero.
    for (const Case& c :
         {Case{3725, "01:02:05", "62:05"}, Case{0, "00:00:00", "00:00"}, Case{360000, "100:00:00", "6000:00"},
          Case{59, "00:00:59", "00:59"}, Case{-5, "00:00:00", "00:00"}}) {
        EXPECT_EQ(TimeUtil::GetTimeFormat(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(TimeUtil::GetMinuteTimeFormat(c.seconds), c.ms) << c.seconds;
    }
}

TEST(TimeUtil, StampsCountMillisecondsFromTheStartYear) {
    const TimeUtil::UtcTime moment = sys_days(year(2021) / March / 4) + hours(5) + milliseconds(678);
    EXPECT_EQ(TimeUtil::GetTimeStamp(moment, 1970), 1614834000678LL);
    // From 1 January to 4 March 2021 there are 31 + 28 + 3 = 62 full days, to which the 5 hours
    // and 678 ms are added.
    EXPECT_EQ(TimeUtil::GetTimeStamp(moment, 2021), ((31 + 28 + 3) * 24LL + 5) * 3600000LL + 678);
    const auto now = TimeUtil::GetTimeStamp(1970);
    const auto sys = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The two clock readings are taken one after the other, so a second of slack is allowed.
    EXPECT_LE(std::llabs(sys - now), 1000);

    // A fixed zone eight hours east of UTC (POSIX form, no time zone database needed).
    const char* old = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // POSIX counts the offset westwards, so -8 means eight hours ahead of UTC.
    setenv("TZ", "XST-8", 1);
    tzset();
    const auto local = TimeUtil::ConvertTimeStampToLocalTime(1614834000678LL, 1970);
    EXPECT_EQ(local, local_days(year(2021) / March / 4) + hours(13) + milliseconds(678));
    // One hour after the start of 2000 is 01:00 UTC, which is 09:00 in this zone.
    const auto fromStart = TimeUtil::ConvertTimeStampToLocalTime(3600000, 2000);
    EXPECT_EQ(fromStart, local_days(year(2000) / January / 1) + hours(9));
    // The variable belongs to the whole process, so it is restored, or removed if it was not set,
    // for the tests that follow.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(ColorUtil, UnpacksRgbBytes) {
    const engine::Color c = NorkCore::ColorUtil::GetColor((255 << 16) | (128 << 8) | 0);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // The top byte is set and the red byte is zero, so a shift without a mask would give a wrong
    // red.
    const engine::Color high = NorkCore::ColorUtil::GetColor(static_cast<std::int32_t>(0xFF0000FFu));
    EXPECT_FLOAT_EQ(high.r, 0.0f) << "bits above 23 are ignored";
    EXPECT_FLOAT_EQ(high.b, 1.0f);
}

TEST(AccountUtil, UserNamesLengthsAndForbiddenCharacters) {
    struct Case {
        const char* name;
        bool match;
    };
    // Blanks at the ends are trimmed before the check, but one inside the name is refused. A name
    // that is empty after trimming fails, and so do bytes that are not valid UTF-8.
    for (const Case& c :
         {Case{"player_1", true}, Case{"  padded\t", true}, Case{"玩家一号", true}, Case{"名字_x9", true},
          Case{"", false}, Case{"   ", false}, Case{"two words", false}, Case{"bang!", false},
          Case{"a-b", false}, Case{"\xff\xfe", false}}) {
        EXPECT_EQ(AccountUtil::IsUserNameMatch(c.name), c.match) << c.name;
    }
    // Length is counted in UTF-8 bytes: two spaces, three bytes for the Chinese character and one
    // for the letter make 6, or 4 once trimmed.
    EXPECT_EQ(AccountUtil::GetStringLength(" 玩a ", false), 6u);
    EXPECT_EQ(AccountUtil::GetStringLength(" 玩a ", true), 4u);
    EXPECT_EQ(AccountUtil::GetStringLength("\u3000x\u3000", true), 1u) << "ideographic spaces trimmed";

    const std::u32string forbidden = U"'\"~`!@#$%^&*()+=><|{}/\\:;,?";
    EXPECT_EQ(forbidden.size(), 27u);
    for (char32_t ch : forbidden) EXPECT_TRUE(AccountUtil::IsForbiddenChar(ch)) << static_cast<char>(ch);
    for (char32_t ch : U"aZ0_-. []玩") {
        // Looping over a string literal also visits its closing zero, which is skipped here.
        if (ch) {
            EXPECT_FALSE(AccountUtil::IsForbiddenChar(ch)) << static_cast<unsigned>(ch);
        }
    }
}

TEST(DebugLog, WritesAtTheMatchingLevels) {
    TestContext tc;
    const auto errors = engine::Log::ErrorCount(), warnings = engine::Log::WarningCount();
    NorkCore::DebugLog::Log("info line");
    NorkCore::DebugLog::Warning("warning line");
    NorkCore::DebugLog::Error("error line");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 1);
    EXPECT_EQ(testsupport::Last(engine::Log::RecentErrors(), "recent errors"), "error line");
}
