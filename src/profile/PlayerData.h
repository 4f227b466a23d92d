#pragma once
#include <string>

/// The player's persistent profile, stored as one JSON object whose keys are these field names
/// in this order. Time texts use engine::TimeText; the empty text means "not set".
struct PlayerData {
    int Level = 1;
    int Coin = 0;
    int Diamond = 0;
    /// Highest level unlocked (the first level not yet passed).
    int GameLevel = 1;
    /// Fill of the grand-reward bar, 0 to 100.
    int GrandProgress = 0;
    /// Energy, 0 to vigorNumMax.
    int Vigor = 60;
    int ap = 1;
    int dailymoney = 1;
    int hp = 1;
    int moneymultiply = 1;
    int rangevalue = 1;
    int speed = 1;
    int tailspeed = 1;
    std::string dailymoneyLastTime;
    std::string vigorLastTime;
    /// Highest level id whose level-end energy bonus has been paid.
    int IsGetVigorLevel = -1;
    /// "Chinese" or "English".
    std::string language = "Chinese";
    /// Days collected in the current seven-day sign-in cycle.
    int signDay = 0;
    std::string lastSignDay;
    bool isNewPlay = true;
    bool isNewAttack = true;
    bool isNewSkill = true;
    bool isFirstLogin = true;
    std::string UIGetCoinsLastAdsTime;
    std::string GetADSDiamondLastTime;
    /// Diamond videos left on the day of GetADSDiamondLastTime.
    int GetADSCount = 2;
    /// The latest clock reading the game has seen; no other stored time is later.
    std::string latestSeenTime;

    bool operator==(const PlayerData&) const = default;
};
