#pragma once
#include <string>

#include "engine/platform/Clock.h"

/// The idle coin generator of the start screen: every `circleTime` seconds since the last
/// collection earns one tick of the daily-income level's value, for at most `AddUpTime` seconds.
/// This type counts from the stored collection time; the start-screen button shows the result
/// and keeps it running.
class DailyIncome {
public:
    /// The timing values of `AccordTimeConfig` the generator uses (seconds).
    struct Timing {
        int circleTime = 10;
        int AddUpTime = 86400;
    };

    /// Where the generator stands at one moment.
    struct Count {
        /// Whole seconds run since the last collection, capped at `AddUpTime`.
        double runTime = 0;
        /// Seconds left until the cap (0 once reached).
        double remainingTime = 0;
        /// Coins waiting to be collected.
        int coinsNum = 0;
        /// The part of the current tick already run, 0 to 1 (1 once the cap is reached).
        double fill = 0;
    };

    /// Counts the ticks between the last collection `last` and `now` for a level whose tick is
    /// worth `value` coins. A `now` before `last` (the clock was set back) counts as no time.
    static Count CountFrom(engine::LocalTime last, engine::LocalTime now, const Timing& timing, int value);

    /// The most coins the generator holds: one tick's value for each whole tick in `AddUpTime`.
    static int MaxCoins(const Timing& timing, int value);

    /// The time left to the cap: hours and minutes from one hour up ("01:01"), else minutes and
    /// seconds ("59:00"), two digits each.
    static std::string TimeLeftText(double seconds);
};
