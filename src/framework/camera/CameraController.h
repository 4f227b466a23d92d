#pragma once
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "framework/camera/CameraControllerBase.h"

namespace NorkCore {

/// The game configuration values the camera controller reads.
struct CameraFollowSettings {
    engine::Vector3 CameraOffset{0.0f, 20.0f, -12.0f};
    engine::Vector3 CameraRotaion{60.0f, 0.0f, 0.0f};
    float shakeRange = 0.15f;
    float shakeTime = 0.3f;
    engine::Vector3 shakeDir{1.0f, 0.0f, 1.0f};
    float InitDic = 9.0f;
    int AddStartCount = 6;
    float OneDic = 0.35f;
};

/// What the game hands the controller before the camera module is built (a context service):
/// its configuration and the snake's current body length.
struct CameraControllerSetup {
    CameraFollowSettings settings;
    std::function<int()> bodyLength;
};

/// The game's camera controller: follows the target at a fixed offset after every per-frame
/// update, widens the orthographic view as the snake grows (0.5 s linear tweens that are never
/// retargeted while running) and shakes on request.
class CameraController : public CameraControllerBase {
public:
    void OnInited() override;
    void StartFollow(IMove* coreObject) override;
    bool IsCameraMoving() override { return false; }

    /// Starts a shake unless one is running.
    void StartShake();
    /// One zoom step.
    void SetScale();
    /// One shake step.
    void UpdateShake();
    /// A short punch: the camera springs away by `offset` (world units) and settles back over
    /// `seconds` of game time. It is added after the follow, shake and zoom steps, so the follow
    /// step's rewrite of the position cannot swallow it; a new punch replaces a running one.
    void Punch(engine::Vector3 offset, float seconds);
    /// The punch offset of the current frame (zero when none runs).
    engine::Vector3 PunchOffset() const;

    bool isStart() const { return _isStart; }
    /// Whether the view-size tween is running.
    bool IsZooming() const { return _tween.playing; }

    CameraFollowSettings gameConfig;
    std::function<int()> bodyLength;
    float length = 0.0f;
    engine::Ref<engine::Camera> snakeCamera;
    float shakeRange = 0.0f;
    float shakeTime = 0.0f;
    engine::Vector3 shakeDir;
    float currentTime = 0.0f;
    float totalTime = 0.0f;
    bool isShake = false;

protected:
    void LateUpdate() override;

private:
    /// The view-size tween, kept here so the camera needs nothing but its own clock: linear,
    /// 0.5 s, on game time, advanced after the follow step.
    struct SizeTween {
        bool exists = false;
        bool playing = false;
        float from = 0.0f;
        float to = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.5f;
    };
    void StartTween(float target);
    void AdvanceTween(float dt);

    engine::Vector3 _distance;
    bool _isStart = false;
    engine::Vector3 _punch;
    float _punchTime = 0.0f;
    float _punchElapsed = 0.0f;
    SizeTween _tween;
};

}  // namespace NorkCore
