#include "profile/DiamondVideos.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"

int DiamondVideos::LeftToday() {
    using std::chrono::days;
    const auto last = engine::TimeText::Parse(_player.GetADSDiamondLastTime());
    const auto lastDay = std::chrono::floor<days>(last.value_or(engine::TimeText::MinDate()));
    if (lastDay != std::chrono::floor<days>(_player.GetClock().Now())) _player.SetADSDiamondCount(kPerDay);
    return _player.GetADSDiamondCout();
}

void DiamondVideos::Reward(int left) {
    PlayerManager::SaveBatch batch(_player);
    _player.SetADSDiamondCount(std::max(0, left - 1));
    _player.SetADSDiamondLastTime(_player.NowText());
    _player.AddDiamond(kDiamondsPerVideo);
}
