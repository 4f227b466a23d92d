/*
 * Reads the game record field by field, handing each field's current value to the reader as the
 * fallback. The easing is the exception: it arrives as a name and must be turned into an enum
 * value first.
 */
#include "core/config/GameConfig.h"

#include "engine/assets/FieldReader.h"
#include "engine/tween/Ease.h"

// Each key is the field's name; a missing key keeps the field's initial value.
void GameConfig::Read(const engine::FieldReader& f) {
    CameraOffset = f.Vec3("CameraOffset", CameraOffset);
    CameraRotaion = f.Vec3("CameraRotaion", CameraRotaion);
    FieldOfView = f.Float("FieldOfView", FieldOfView);
    BaseRewardRatio = f.Float("BaseRewardRatio", BaseRewardRatio);
    shakeRange = f.Float("shakeRange", shakeRange);
    shakeTime = f.Float("shakeTime", shakeTime);
    vibratorTime = f.String("vibratorTime", vibratorTime);
    vibratorRange = f.String("vibratorRange", vibratorRange);
    shakeDir = f.Vec3("shakeDir", shakeDir);
    // Without the key the initial easing, InCirc, stays.
    if (f.Has("RewardEase")) {
        auto ease = engine::EaseFromName(f.String("RewardEase"));
        // An unknown name must end the read here by exception, since the next line dereferences
        // the empty result otherwise.
        if (!ease) f.Fail("RewardEase", "unknown easing name");
        RewardEase = *ease;
    }
    FromStartRatio = f.Float("FromStartRatio", FromStartRatio);
    Deviate = f.Float("Deviate", Deviate);
    FlyDuration = f.Float("FlyDuration", FlyDuration);
    InitDic = f.Float("InitDic", InitDic);
    AddStartCount = f.Int("AddStartCount", AddStartCount);
    OneDic = f.Float("OneDic", OneDic);
}
