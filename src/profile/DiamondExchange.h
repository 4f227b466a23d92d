#pragma once

class PlayerManager;

/// Trades diamonds for coins (mode 0) or energy (mode 1). A diamond buys 3000 coins per level of
/// the daily-income skill, or 5 energy; energy is never taken above `vigorNumMax`.
class DiamondExchange {
public:
    static constexpr int kCoins = 0;
    static constexpr int kVigor = 1;
    static constexpr int kCoinsPerDiamondAndLevel = 3000;
    static constexpr int kVigorPerDiamond = 5;

    /// How a trade ended.
    enum class Outcome { NothingChosen, OverVigorCap, NotEnoughDiamonds, Traded };

    explicit DiamondExchange(PlayerManager& player) : _player(player) {}

    /// What `diamonds` diamonds buy in `mode`.
    double Amount(int mode, int diamonds) const;
    /// The most diamonds one trade may take: the balance, and for coins no more than the coin
    /// balance can still take in, so no diamond is spent on coins that would be cut off.
    int MaxChoice(int mode) const;
    /// Spends `diamonds` and pays what they buy, or refuses and changes nothing.
    Outcome Trade(int mode, int diamonds, int vigorNumMax);

private:
    PlayerManager& _player;
};
