#include "profile/VigorRefill.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"
#include "profile/RewardClock.h"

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
    const RewardClock::Reading clock = RewardClock::Read(player);
    const engine::LocalTime last = engine::TimeText::Parse(player.GetVigorLastTime()).value_or(clock.credit);
    const Count count = CountFrom(player.GetVigorCount(), last, clock.credit, timing);
    if (count.periods > 0)
        player.SetVigorAndLastTime(count.state.energy, engine::TimeText::Format(count.creditedUpTo));
    State state = count.state;
    if (state.running) state.waitSeconds = clock.SecondsBehind();
    return state;
}

std::optional<int> VigorRefill::CreditPeriod(PlayerManager& player, const Timing& timing) {
    const RewardClock::Reading clock = RewardClock::Read(player);
    // The period ran on real time, but the clock now shows a time already counted: crediting it
    // here and again once the clock has caught up would count the same span twice.
    if (clock.Behind()) return std::nullopt;
    const int energy = player.GetVigorCount();
    if (energy > timing.autoVigorNumMax) return energy;
    const int next = std::min(energy + std::max(0, timing.vigorNum), timing.autoVigorNumMax);
    player.SetVigorAndLastTime(next, clock.CreditText());
    return player.GetVigorCount();
}

long long VigorRefill::RestartAtNow(PlayerManager& player) {
    const RewardClock::Reading clock = RewardClock::Read(player);
    player.SetVigorLastTime(clock.CreditText());
    return clock.SecondsBehind();
}

std::string VigorRefill::CountdownText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    // Minutes are not carried into hours: 330 gives "05:30 +1" and 3600 gives "60:00 +1".
    std::snprintf(text, sizeof text, "%02d:%02d +1", seconds / 60, seconds % 60);
    return text;
}
