#pragma once
#include "profile/RewardClock.h"

class PlayerManager;
namespace Tables {
class loginAwardModel;
}

/// State of one calendar row.
enum class SignTpye {
    /// Already collected in this cycle.
    GetTrue = 0,
    /// Collectable now.
    Get = 1,
    /// Not yet (a later day, or today's row once today is collected).
    GetNo = 2,
};

/// The seven-day sign-in calendar kept in the profile (`signDay`, `lastSignDay`): which day is
/// collectable today and what collecting it pays. A day is the device's local date; days need
/// not be consecutive, each new date makes the next row collectable. "Today" is one RewardClock
/// reading taken when the calendar is made, so a date set back is no new day.
class SignInCalendar {
public:
    static constexpr int kDays = 7;

    /// One gift as it is paid.
    struct Gift {
        bool diamonds = false;
        int amount = 0;
    };

    explicit SignInCalendar(PlayerManager& player);

    /// The row of table "loginAward" for day `index` (0..6), or null (logged) when missing.
    static const Tables::loginAwardModel* Row(int index);
    /// What `row` pays collected `factor` times: diamonds as they stand, coins times `multiplier`
    /// (capped at the largest balance).
    static Gift GiftOf(const Tables::loginAwardModel& row, int factor, int multiplier);

    /// The coin multiplier: the highest level passed when that is 2 or more, else 1.
    int CoinMultiplier() const;
    /// The state of row `index` today.
    SignTpye State(int index) const;
    /// The row collectable today, or -1 (collected today, or a full cycle done).
    int CollectableIndex() const;
    /// Pays `gift` for day `index` and records the day as collected now.
    void Collect(int index, const Gift& gift);
    /// Today is a new day since the last collection (none yet counts as long ago): the next row
    /// may be collected and the start screen's reminder shows.
    bool IsNewDay() const;

private:
    PlayerManager& _player;
    RewardClock::Reading _clock;
};
