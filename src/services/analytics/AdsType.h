#pragma once

/// What a rewarded video is shown for: the ad facade's callers name it, analytics reports it.
enum class AdsType {
    Revive = 0,
    OnLevelPassThreeReward = 1,
    OnOneDayThreeReward = 2,
    OnSevenDayThreeReward = 3,
    OnSlotReward = 4,
    OnGetDiamond = 5
};
