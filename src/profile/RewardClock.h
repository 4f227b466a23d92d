#pragma once
#include <chrono>
#include <string>

#include "engine/platform/Clock.h"

class PlayerManager;

/// The clock the timed rewards (energy, daily income, sign-in, free diamonds) credit by. It is the
/// device clock judged against the latest reading the profile has seen (`latestSeenTime`): time
/// before that reading has been counted already, so a clock set back credits nothing until it
/// passes it again, and a date behind it is no new day. A reading more than `kLargestSetBack`
/// behind is taken as a clock error being corrected: counting starts again at that reading, and
/// nothing is credited for the jump.
class RewardClock {
public:
    /// How far behind the latest reading a clock may read before it counts as corrected.
    static constexpr std::chrono::days kLargestSetBack{30};
    /// The string term of the notice shown where a countdown stands still waiting for the clock.
    static constexpr const char* kBehindTerm = "Start/ClockBehind";

    /// One reading, taken once per action and used for everything the action decides and stores.
    struct Reading {
        /// What the device clock shows.
        engine::LocalTime now;
        /// How far credit reaches: now, or the latest reading seen while the clock is behind it.
        engine::LocalTime credit;

        /// The clock is behind time already counted: credit waits for it.
        bool Behind() const { return now < credit; }
        /// Whole seconds until the clock reaches `credit` (0 when it is not behind).
        long long SecondsBehind() const;
        /// The time a reward stores as its own: `credit` as a time text.
        std::string CreditText() const;
        /// Whether today is a new calendar day for a reward last taken at `stored` (a time text;
        /// empty or unreadable means never): its date is later than the stored one and not
        /// earlier than the latest date seen.
        bool IsNewDay(const std::string& stored) const;
    };

    /// Reads the clock for `player`'s profile, moving the latest reading seen on (saved), or,
    /// after a corrected clock error, back to now together with every later stored time (saved,
    /// logged once).
    static Reading Read(PlayerManager& player);
};
