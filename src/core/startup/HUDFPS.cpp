#include "core/startup/HUDFPS.h"

#include "engine/time/Time.h"

void HUDFPS::Update() {
    _accumulated += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_accumulated >= updateInterval) {
        _fps = static_cast<float>(_frames) / _accumulated;
        _accumulated = 0;
        _frames = 0;
    }
}
