#include "profile/DiamondExchange.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "profile/PlayerManager.h"

double DiamondExchange::Amount(int mode, int diamonds) const {
    if (mode == kVigor) return static_cast<double>(diamonds) * kVigorPerDiamond;
    return static_cast<double>(diamonds) * _player.GetdailymoneyLevel() * kCoinsPerDiamondAndLevel;
}

int DiamondExchange::MaxChoice(int mode) const {
    const int balance = _player.GetDiamondCount();
    if (mode == kVigor) return balance;
    // At least 1, so a level of 0 cannot cause a division by zero.
    const std::int64_t perDiamond = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(_player.GetdailymoneyLevel()) * kCoinsPerDiamondAndLevel);
    // Computed in 64 bits. At level 2 a diamond buys 6000 coins, so room for 13000 allows 2
    // diamonds.
    const std::int64_t room = static_cast<std::int64_t>(INT_MAX) - _player.GetCoinCount();
    return static_cast<int>(std::min<std::int64_t>(balance, room / perDiamond));
}

DiamondExchange::Outcome DiamondExchange::Trade(int mode, int diamonds, int vigorNumMax) {
    if (diamonds <= 0) return Outcome::NothingChosen;
    const double amount = Amount(mode, diamonds);
    if (mode == kVigor && amount + _player.GetVigorCount() > vigorNumMax) return Outcome::OverVigorCap;
    if (mode != kVigor && diamonds > MaxChoice(mode)) return Outcome::NotEnoughDiamonds;
    PlayerManager::SaveBatch batch(_player);
    if (!_player.UseDiamond(diamonds)) return Outcome::NotEnoughDiamonds;
    if (mode == kVigor) {
        _player.AddVigor(static_cast<int>(amount));
    } else {
        _player.AddCoin(static_cast<int>(amount));
    }
    return Outcome::Traded;
}
