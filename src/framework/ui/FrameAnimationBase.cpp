#include "framework/ui/FrameAnimationBase.h"

#include "engine/time/Time.h"

namespace NorkCore {

void FrameAnimationBase::Awake() {
    _interval = FPS > 0.0f ? 1.0f / FPS : 0.0f;
}

void FrameAnimationBase::Start() {
    if (AutoPlay)
        Play();
    else
        _isPlaying = false;
}

void FrameAnimationBase::Show() {
    if (_currentFrame >= 0 && _currentFrame < FrameCount()) ShowFrame(_currentFrame);
}

void FrameAnimationBase::Play() {
    _isPlaying = true;
    _foward = true;
}

void FrameAnimationBase::PlayReverse() {
    _isPlaying = true;
    _foward = false;
}

void FrameAnimationBase::Pause() {
    _isPlaying = false;
}

void FrameAnimationBase::Resume() {
    _isPlaying = true;
}

void FrameAnimationBase::Stop() {
    _currentFrame = 0;
    _delta = 0.0f;
    Show();
    _isPlaying = false;
}

void FrameAnimationBase::Rewind() {
    _currentFrame = 0;
    _delta = 0.0f;
    Show();
    Play();
}

void FrameAnimationBase::Update() {
    if (!_isPlaying || SpriteFrames.empty()) return;
    _delta += engine::Time::deltaTime();
    if (_delta <= _interval) return;
    _delta = 0.0f;
    const int last = FrameCount() - 1;
    if (_foward) {
        ++_currentFrame;
        if (_currentFrame > last) {
            if (Loop) {
                _currentFrame = 0;
            } else {
                _currentFrame = last;
                _isPlaying = false;
            }
        }
    } else {
        --_currentFrame;
        if (_currentFrame < 0) {
            if (Loop) {
                _currentFrame = last;
            } else {
                _currentFrame = 0;
                _isPlaying = false;
            }
        }
    }
    Show();
}

}  // namespace NorkCore
