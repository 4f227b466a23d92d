#include "engine/platform/SystemClock.h"

#include <ctime>

namespace engine {

LocalTime SystemClock::Now() const {
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                             day{static_cast<unsigned>(tm.tm_mday)}};
    // A leap second shows as :60; fold it into :59 so the time text stays valid.
    const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return local_days{ymd} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{sec};
}

std::shared_ptr<Clock> SystemClock::Shared() {
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace engine
