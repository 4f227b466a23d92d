#include "profile/RewardClock.h"

#include "engine/log/Log.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"

namespace {

using std::chrono::days;
using std::chrono::floor;

}  // namespace

long long RewardClock::Reading::SecondsBehind() const {
    return Behind() ? (credit - now).count() : 0;
}

std::string RewardClock::Reading::CreditText() const {
    return engine::TimeText::Format(credit);
}

bool RewardClock::Reading::IsNewDay(const std::string& stored) const {
    const auto last = engine::TimeText::Parse(stored).value_or(engine::TimeText::MinDate());
    const auto today = floor<days>(now);
    return today > floor<days>(last) && today >= floor<days>(credit);
}

RewardClock::Reading RewardClock::Read(PlayerManager& player) {
    Reading r;
    r.now = player.GetClock().Now();
    r.credit = r.now;
    const std::string latestText = player.GetLatestSeenTime();
    const auto latest = engine::TimeText::Parse(latestText);
    const std::string nowText = engine::TimeText::Format(r.now);
    if (!latest || *latest <= r.now) {
        player.SetLatestSeenTime(nowText);
    } else if (*latest - r.now > kLargestSetBack) {
        // Rewards would otherwise wait for a date the clock may never have been meant to show.
        engine::Log::Warning(
            "RewardClock: the clock reads {}, more than {} days behind the latest reading {}; taken as a "
            "corrected clock error, counting starts again now",
            nowText, kLargestSetBack.count(), latestText);
        player.RestartClockAt(nowText);
    } else {
        r.credit = *latest;
    }
    return r;
}
