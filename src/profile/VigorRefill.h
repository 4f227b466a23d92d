#pragma once
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

class PlayerManager;

/// Energy regeneration: below `autoVigorNumMax` the energy grows by `vigorNum` every `vigorTime`
/// seconds, counted from the profile's `vigorLastTime`. This type does the counting and keeps the
/// stored energy and time in step; the top bar's counter only shows what it returns.
///
/// `vigorLastTime` always means "whole periods are credited up to here": every credit stores the
/// energy and the moved time in one save, so a restart counts only time not credited yet and can
/// neither credit a period twice nor lose a credited point. Every "now" is a RewardClock reading,
/// so a clock set back credits nothing until it passes the time already counted.
class VigorRefill {
public:
    /// The timing values of `AccordTimeConfig` that regeneration uses.
    struct Timing {
        int vigorTime = 330;
        int vigorNum = 1;
        int autoVigorNumMax = 80;
    };

    /// The energy and the running period after a recount.
    struct State {
        int energy = 0;
        /// A period runs (the energy is below the regeneration cap).
        bool running = false;
        /// The part of the current period already run, 0 to 1.
        double fill = 0;
        /// Whole seconds left in the current period.
        int secondsLeft = 0;
        /// Seconds the running period stands still until the clock, set back, reaches the time
        /// already counted (0 while it runs).
        long long waitSeconds = 0;
    };

    /// The elapsed span, energy and period of `energy` with periods counted from `last` to `now`,
    /// without touching any profile; a `now` before `last` counts as no time at all.
    struct Count {
        State state;
        /// Whole periods credited (0 when none, or when the energy was above the cap).
        int periods = 0;
        /// The new "credited up to" time: `last` moved on by the credited periods.
        engine::LocalTime creditedUpTo;
    };
    static Count CountFrom(int energy, engine::LocalTime last, engine::LocalTime now, const Timing& timing);

    /// Start of the app and return from the background: credits the whole periods since the
    /// stored time up to the reward clock's credit time (energy and time saved together, no
    /// event) and says where the current period stands, and how long it waits for a clock set
    /// back. The stored time is kept, so nothing is counted twice.
    static State Recount(PlayerManager& player, const Timing& timing);

    /// A period that ran in the app has ended: one step of `vigorNum`, up to the cap, stored with
    /// now as the new time in one save (no event). Returns the energy after the step, or nullopt
    /// (nothing credited) when the clock was set back while the period ran.
    static std::optional<int> CreditPeriod(PlayerManager& player, const Timing& timing);

    /// A new full period starts now (the energy fell below the cap, or reached it): now is stored,
    /// or the latest reading seen while the clock is behind it. Returns the seconds the period
    /// waits for the clock (0: it runs at once).
    static long long RestartAtNow(PlayerManager& player);

    /// The countdown text: minutes and seconds, two digits each, then " +1" ("03:00 +1").
    static std::string CountdownText(int seconds);
};
