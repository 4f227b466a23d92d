#include "profile/SignInCalendar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/log/Log.h"
#include "profile/PlayerManager.h"
#include "tables/ModelManager.h"
#include "tables/loginAwardModel.h"

SignInCalendar::SignInCalendar(PlayerManager& player) : _player(player), _clock(RewardClock::Read(player)) {}

const Tables::loginAwardModel* SignInCalendar::Row(int index) {
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::loginAwardModel>("loginAward", index + 1);
    if (!row) engine::Log::Warning("SignInCalendar: no \"loginAward\" row for day {}", index + 1);
    return row;
}

SignInCalendar::Gift SignInCalendar::GiftOf(const Tables::loginAwardModel& row, int factor, int multiplier) {
    Gift gift;
    gift.diamonds = row.proptype != 0;
    // Multiplied in 64 bits and clamped afterwards, so large values cannot overflow an int. A
    // value of 500 with factor 2 and multiplier 3 pays 3000 coins, but 1000 diamonds.
    std::int64_t amount = static_cast<std::int64_t>(factor) * row.value;
    if (!gift.diamonds) amount *= multiplier;
    gift.amount = static_cast<int>(std::clamp<std::int64_t>(amount, 0, INT_MAX));
    return gift;
}

int SignInCalendar::CoinMultiplier() const {
    const int passed = _player.GetIsGetVigorLevel();
    return passed >= 2 ? passed : 1;
}

bool SignInCalendar::IsNewDay() const {
    return _clock.IsNewDay(_player.GetSignDate());
}

SignTpye SignInCalendar::State(int index) const {
    const int signDay = _player.GetSignDayCount();
    if (index < signDay) return SignTpye::GetTrue;
    if (index > signDay) return SignTpye::GetNo;
    return IsNewDay() ? SignTpye::Get : SignTpye::GetNo;
}

int SignInCalendar::CollectableIndex() const {
    const int signDay = _player.GetSignDayCount();
    // After the seventh gift the count is 7, for which State could still answer Get, so the range
    // is checked first.
    if (signDay < 0 || signDay >= kDays) return -1;
    return State(signDay) == SignTpye::Get ? signDay : -1;
}

void SignInCalendar::Collect(int index, const Gift& gift) {
    PlayerManager::SaveBatch batch(_player);
    if (gift.diamonds) {
        _player.AddDiamond(gift.amount);
    } else {
        _player.AddCoin(gift.amount);
    }
    _player.SetSignDayCount(index + 1);
    _player.SetSignDate(_clock.CreditText());
}
