/*
 * Turns elapsed time into energy and stores the energy together with the time it is credited up
 * to. CountFrom is pure arithmetic; Recount feeds it the stored values and the clock and saves
 * only if a period was credited. CreditPeriod instead adds one step for a period that ended while
 * the app ran.
 */
#include "profile/VigorRefill.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/log/Log.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"

VigorRefill::Count VigorRefill::CountFrom(int energy, engine::LocalTime last, engine::LocalTime now,
                                          const Timing& timing) {
    // At least 1, because the period is a divisor below.
    const long long period = std::max(1, timing.vigorTime);
    const long long elapsed = std::max<long long>(0, (now - last).count());
    Count count;
    count.creditedUpTo = last;
    const long long whole = elapsed / period;
    const long long earned = static_cast<long long>(std::max(0, timing.vigorNum)) * whole;
    // Energy above the cap is left alone rather than cut down to it. With the default timing, 70
    // energy and 1000 seconds give 3 whole periods: the energy becomes 73, the credited time moves
    // by 990 seconds, and 10 seconds of the next period have run, leaving 320.
    if (earned > 0 && energy <= timing.autoVigorNumMax) {
        energy = static_cast<int>(std::min<long long>(energy + earned, timing.autoVigorNumMax));
        count.periods = static_cast<int>(std::min<long long>(whole, std::numeric_limits<int>::max()));
        // The credited time moves by whole periods only: the part of the current period already
        // run stays uncredited, so a restart finds it again.
        count.creditedUpTo = last + std::chrono::seconds(whole * period);
    }
    State& s = count.state;
    s.energy = energy;
    s.running = energy < timing.autoVigorNumMax;
    if (s.running) {
        // The remainder is at most period - 1, so a running period has at least one second left.
        const long long into = elapsed % period;
        s.fill = static_cast<double>(into) / static_cast<double>(period);
        s.secondsLeft = static_cast<int>(period - into);
    } else {
        s.fill = 1;
    }
    return count;
}

VigorRefill::State VigorRefill::Recount(PlayerManager& player, const Timing& timing) {
    const engine::LocalTime now = player.GetClock().Now();
    const std::string stored = player.GetVigorLastTime();
    // A missing or unparsable time counts as now, so no time has elapsed and nothing is credited.
    engine::LocalTime last = engine::TimeText::Parse(stored).value_or(now);
    if (last > now) {
        engine::Log::Warning(
            "VigorRefill: vigorLastTime {} is later than now ({}); counting starts again now", stored,
            player.NowText());
        last = now;
        player.SetVigorLastTime(player.NowText());
    }
    const Count count = CountFrom(player.GetVigorCount(), last, now, timing);
    if (count.periods > 0)
        player.SetVigorAndLastTime(count.state.energy, engine::TimeText::Format(count.creditedUpTo));
    return count.state;
}

int VigorRefill::CreditPeriod(PlayerManager& player, const Timing& timing) {
    const int energy = player.GetVigorCount();
    // Above the cap neither the energy nor the stored time changes.
    if (energy > timing.autoVigorNumMax) return energy;
    const int next = std::min(energy + std::max(0, timing.vigorNum), timing.autoVigorNumMax);
    player.SetVigorAndLastTime(next, player.NowText());
    return player.GetVigorCount();
}

void VigorRefill::RestartAtNow(PlayerManager& player) {
    player.SetVigorLastTime(player.NowText());
}

std::string VigorRefill::CountdownText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    // Minutes are not carried into hours: 330 gives "05:30 +1" and 3600 gives "60:00 +1".
    std::snprintf(text, sizeof text, "%02d:%02d +1", seconds / 60, seconds % 60);
    return text;
}
