#include "profile/DiamondVideos.h"

#include <algorithm>

#include "profile/PlayerManager.h"

DiamondVideos::DiamondVideos(PlayerManager& player) : _player(player), _clock(RewardClock::Read(player)) {}

int DiamondVideos::LeftToday() {
    if (_clock.IsNewDay(_player.GetADSDiamondLastTime())) _player.SetADSDiamondCount(kPerDay);
    return _player.GetADSDiamondCout();
}

void DiamondVideos::Reward(int left) {
    PlayerManager::SaveBatch batch(_player);
    _player.SetADSDiamondCount(std::max(0, left - 1));
    _player.SetADSDiamondLastTime(_clock.CreditText());
    _player.AddDiamond(kDiamondsPerVideo);
}
