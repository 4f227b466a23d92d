/*
 * Keeps the camera and effect tuning as public fields with usable starting values, which Read
 * overwrites one by one from the record's keys.
 */
#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class FieldReader;
}

/// Camera, shake, vibration and star-flight tuning ("Config/game_config").
class GameConfig {
public:
    engine::Vector3 CameraOffset{0, 64, -50};
    engine::Vector3 CameraRotaion{0, 0, 0};
    // Starts at 0, and CreateApplicationData passes it on as the camera's one zoom size, so the
    // record needs to supply it.
    float FieldOfView = 0;
    float BaseRewardRatio = 1;
    float shakeRange = 0.15f;
    float shakeTime = 0.15f;
    std::string vibratorTime = "20";
    std::string vibratorRange = "5";
    engine::Vector3 shakeDir{1, 1, 0};
    engine::Ease RewardEase = engine::Ease::InCirc;
    float FromStartRatio = 0.2f;
    float Deviate = 3;
    float FlyDuration = 1;
    float InitDic = 11;
    int AddStartCount = 11;
    float OneDic = 0.3f;

    void Read(const engine::FieldReader& f);
};
