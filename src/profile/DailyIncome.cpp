/*
 * Works out idle coins from two moments and the timing values, without storing anything. Time is
 * first limited to the cap, then split into whole ticks, which pay, and a remainder, which fills
 * the bar.
 */
#include "profile/DailyIncome.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Negative amounts become 0 and amounts too large for an int become its maximum.
int ClampToInt(long long n) {
    return static_cast<int>(std::clamp<long long>(n, 0, std::numeric_limits<int>::max()));
}

}  // namespace

DailyIncome::Count DailyIncome::CountFrom(engine::LocalTime last, engine::LocalTime now, const Timing& timing,
                                          int value) {
    const long long cap = std::max(0, timing.AddUpTime);
    // At least 1, so the divisions below are defined.
    const long long cycle = std::max(1, timing.circleTime);
    const long long elapsed = std::clamp<long long>((now - last).count(), 0, cap);
    Count count;
    count.runTime = static_cast<double>(elapsed);
    count.remainingTime = static_cast<double>(cap - elapsed);
    // With a cycle of 10, 25 seconds at value 3 are 2 ticks: 6 coins and a fill of 0.5.
    count.coinsNum = ClampToInt(static_cast<long long>(value) * (elapsed / cycle));
    count.fill =
        count.remainingTime <= 0 ? 1.0 : static_cast<double>(elapsed % cycle) / static_cast<double>(cycle);
    return count;
}

int DailyIncome::MaxCoins(const Timing& timing, int value) {
    return ClampToInt(static_cast<long long>(value) * std::max(0, timing.AddUpTime) /
                      std::max(1, timing.circleTime));
}

std::string DailyIncome::TimeLeftText(double seconds) {
    // Fractions of a second are dropped and negative times read as 0.
    const long long whole = std::max<long long>(0, static_cast<long long>(seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    char text[48];
    if (hours >= 1)
        std::snprintf(text, sizeof text, "%02lld:%02lld", hours, minutes);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, whole % 60);
    return text;
}
