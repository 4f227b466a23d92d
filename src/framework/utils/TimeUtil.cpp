/*
 * Measures time as a distance in milliseconds from StartOf, midnight UTC on 1 January of a given
 * year, and formats durations. A stamp converts back correctly only with the startYear it was made
 * with.
 */
#include "framework/utils/TimeUtil.h"

#include <fmt/format.h>

#include <ctime>

namespace NorkCore {
namespace {

std::chrono::sys_days StartOf(int startYear) {
    return std::chrono::sys_days(std::chrono::year(startYear) / std::chrono::January / 1);
}

}  // namespace

std::int64_t TimeUtil::GetTimeStamp(int startYear) {
    return GetTimeStamp(
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()), startYear);
}

std::int64_t TimeUtil::GetTimeStamp(UtcTime dateTime, int startYear) {
    // Moments before the start year give a negative stamp.
    return (dateTime - StartOf(startYear)).count();
}

TimeUtil::LocalTimeMs TimeUtil::ConvertTimeStampToLocalTime(std::int64_t utcTime, int startYear) {
    const UtcTime utc = StartOf(startYear) + std::chrono::milliseconds(utcTime);
    // floor rounds towards the past, so -1 ms falls in second -1 rather than 0.
    const auto secs = std::chrono::floor<std::chrono::seconds>(utc);
    const std::time_t t = static_cast<std::time_t>(secs.time_since_epoch().count());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the zone's offset at that moment, daylight saving included.
    const auto offset = std::chrono::seconds(local.tm_gmtoff);
    // The offset is added to the full value, not to secs, which keeps the milliseconds.
    return LocalTimeMs((utc + offset).time_since_epoch());
}

std::string TimeUtil::GetTimeFormat(std::int64_t totalSecond) {
    if (totalSecond < 0) totalSecond = 0;
    // 3661 seconds give "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", totalSecond / 3600, totalSecond % 3600 / 60, totalSecond % 60);
}

std::string TimeUtil::GetMinuteTimeFormat(std::int64_t totalSecond) {
    if (totalSecond < 0) totalSecond = 0;
    // Here 3661 seconds give "61:01".
    return fmt::format("{:02}:{:02}", totalSecond / 60, totalSecond % 60);
}

}  // namespace NorkCore
