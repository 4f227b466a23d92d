/*
 * Steers the camera once per frame from LateUpdate. After StartFollow, a frame first writes the
 * target's position plus a fixed offset, then adds the shake, picks the zoom target from the body
 * length and adds the punch. The view-size tween advances last, and does so even before following
 * has begun. Shake and punch are relative offsets on the current position, which is why the follow
 * step comes before them.
 */
#include "framework/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace NorkCore {

void CameraController::OnInited() {
    // Without this service the default settings stay and the body length counts as 0. It must be
    // read before the copies below: offset, rotation and shake values are taken over once here,
    // while SetScale reads gameConfig on each call.
    if (auto* setup = engine::Context::Current().FindService<CameraControllerSetup>()) {
        gameConfig = setup->settings;
        bodyLength = setup->bodyLength;
    }
    snakeCamera = GetComponent<engine::Camera>();
    _distance = gameConfig.CameraOffset;
    transform().SetLocalEulerAngles(gameConfig.CameraRotaion);
    shakeTime = gameConfig.shakeTime;
    shakeRange = gameConfig.shakeRange;
    shakeDir = gameConfig.shakeDir;
}

void CameraController::StartFollow(IMove* coreObject) {
    CameraControllerBase::StartFollow(coreObject);
    _isStart = true;
}

void CameraController::StartShake() {
    if (isShake) return;
    isShake = true;
    currentTime = totalTime = shakeTime;
}

void CameraController::UpdateShake() {
    if (currentTime > 0.0f && totalTime > 0.0f) {
        // The absolute value keeps each lower bound at or below its upper one when a direction or
        // the range is negative. With range 0.15 and direction (1, 0, 1), x and z move within
        // ±0.15 and y stays put.
        auto range = [this](float w) { return std::fabs(w * shakeRange); };
        float rx = range(shakeDir.x), ry = range(shakeDir.y), rz = range(shakeDir.z);
        engine::Vector3 offset{engine::Random::Range(-rx, rx), engine::Random::Range(-ry, ry),
                               engine::Random::Range(-rz, rz)};
        transform().SetPosition(transform().position() + offset);
        currentTime -= engine::Time::fixedDeltaTime();
    } else {
        isShake = false;
        currentTime = totalTime = 0.0f;
    }
}

void CameraController::StartTween(float target) {
    _tween.exists = true;
    _tween.playing = true;
    // Starting from the size on screen avoids a jump.
    _tween.from = snakeCamera ? snakeCamera->orthographicSize : target;
    _tween.to = target;
    _tween.elapsed = 0.0f;
}

void CameraController::AdvanceTween(float dt) {
    if (!_tween.playing) return;
    _tween.elapsed += dt;
    // Capping at 1 stops a long frame from overshooting, and a zero duration never reaches the
    // division. From 9 to 9.35, 0.2 s of 0.5 s gives k = 0.4 and size 9.14.
    float k = _tween.elapsed >= _tween.duration ? 1.0f : _tween.elapsed / _tween.duration;
    if (snakeCamera) snakeCamera->orthographicSize = _tween.from + (_tween.to - _tween.from) * k;
    if (k >= 1.0f) _tween.playing = false;
}

void CameraController::SetScale() {
    int body = bodyLength ? bodyLength() : 0;
    // The step begins at AddStartCount itself. With the defaults (9, 6, 0.35), body 5 gives 9,
    // body 6 gives 9.35 and body 10 gives 9 + 5 * 0.35 = 10.75.
    int extra = body < gameConfig.AddStartCount ? 0 : body - gameConfig.AddStartCount + 1;
    length = gameConfig.InitDic + static_cast<float>(extra) * gameConfig.OneDic;
    if (!_tween.exists) {
        StartTween(length);
        return;
    }
    // Growth during a tween only updates `length`; the first call after the tween ends starts the
    // next one from the size reached.
    if (_tween.playing) return;
    if (snakeCamera && std::fabs(snakeCamera->orthographicSize - length) < 1e-5f) return;
    StartTween(length);
}

void CameraController::Punch(engine::Vector3 offset, float seconds) {
    _punch = offset;
    _punchTime = std::max(seconds, 0.0f);
    _punchElapsed = 0.0f;
}

engine::Vector3 CameraController::PunchOffset() const {
    // This also covers a zero duration, which would otherwise divide by zero below.
    if (_punchElapsed >= _punchTime) return engine::Vector3::zero();
    // Out fast, back with one small overshoot: sin over one and a half periods, fading.
    const float k = _punchElapsed / _punchTime;
    // The factor is about 0.69 at k = 1/6, -0.25 at k = 1/2 and 0.03 at k = 5/6.
    const float wave = std::sin(k * 3.0f * 3.14159265f) * (1.0f - k) * (1.0f - k);
    return _punch * wave;
}

void CameraController::LateUpdate() {
    if (_isStart) {
        IMove* target = followObject();
        if (target) transform().SetPosition(target->GetPosition() + _distance);
        if (isShake) UpdateShake();
        SetScale();
        // Only over a position the follow step wrote this frame, so punches never add up.
        if (target && _punchElapsed < _punchTime) {
            transform().SetPosition(transform().position() + PunchOffset());
            _punchElapsed += engine::Time::deltaTime();
        }
    }
    AdvanceTween(engine::Time::deltaTime());
}

}  // namespace NorkCore
