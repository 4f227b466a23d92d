#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace NorkCore {

/// Time stamps in milliseconds since 1 January of a start year (UTC) and clock-style texts.
class TimeUtil {
public:
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using LocalTimeMs = std::chrono::local_time<std::chrono::milliseconds>;

    /// Whole milliseconds from 1 January of startYear, 00:00 UTC, to now.
    static std::int64_t GetTimeStamp(int startYear = 1970);
    /// Whole milliseconds from 1 January of startYear, 00:00 UTC, to the given UTC moment.
    static std::int64_t GetTimeStamp(UtcTime dateTime, int startYear = 1970);
    /// The local date-time lying utcTime milliseconds after 1 January of startYear, 00:00 UTC.
    static LocalTimeMs ConvertTimeStampToLocalTime(std::int64_t utcTime, int startYear = 1970);
    /// "HH:MM:SS"; hours are not limited to 23. Negative totals read as 0.
    static std::string GetTimeFormat(std::int64_t totalSecond);
    /// "MM:SS"; minutes are not limited to 59. Negative totals read as 0.
    static std::string GetMinuteTimeFormat(std::int64_t totalSecond);
};

}  // namespace NorkCore
