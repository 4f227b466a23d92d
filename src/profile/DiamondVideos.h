#pragma once
#include "profile/RewardClock.h"

class PlayerManager;

/// The daily allowance of diamond videos kept in the profile (`GetADSCount`,
/// `GetADSDiamondLastTime`): two videos of 10 diamonds each per local calendar day. "Today" is
/// one RewardClock reading taken when this is made, so a date set back restores nothing.
class DiamondVideos {
public:
    static constexpr int kPerDay = 2;
    static constexpr int kDiamondsPerVideo = 10;

    explicit DiamondVideos(PlayerManager& player);

    /// The videos left today; on a new day since the last diamond video the allowance is
    /// restored first (saved).
    int LeftToday();
    /// A watched video out of `left` remaining: one fewer left, its time stored, the diamonds paid.
    void Reward(int left);

private:
    PlayerManager& _player;
    RewardClock::Reading _clock;
};
