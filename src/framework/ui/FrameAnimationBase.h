#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace NorkCore {

/// Frame-by-frame playback shared by the UI and the scene sprite animators: steps through
/// `SpriteFrames` at `FPS` on game time, forward or reverse, looping or stopping at the end.
class FrameAnimationBase : public engine::Component {
public:
    /// Frames per second; the interval 1 / FPS is fixed when the component is made.
    float FPS = 60.0f;
    /// Sprite resource paths (PNG under assets/ without ".png").
    std::vector<std::string> SpriteFrames;
    bool AutoPlay = false;
    bool Loop = false;

    bool IsPlaying() const { return _isPlaying; }
    /// True while playing forward (spelled so).
    bool Foward() const { return _foward; }
    int CurrentFrame() const { return _currentFrame; }
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    void Play();
    void PlayReverse();
    void Pause();
    /// Plays again in the current direction.
    void Resume();
    /// Shows frame 0, stopped.
    void Stop();
    /// Shows frame 0 and plays forward.
    void Rewind();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    /// Draws frame `index` (in range) into the object's image or sprite.
    virtual void ShowFrame(int index) = 0;

private:
    void Show();

    bool _isPlaying = false;
    bool _foward = true;
    int _currentFrame = 0;
    float _delta = 0.0f;
    float _interval = 1.0f / 60.0f;
};

}  // namespace NorkCore
