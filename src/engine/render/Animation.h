#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays named clips on its own transform, one at a time, on game time. A clip moves the object
/// relative to the pose it had when the clip started and puts it back there when it ends or is
/// stopped.
class Animation : public Component {
public:
    std::string_view TypeName() const override { return "Animation"; }

    /// The default clip (played by `Play()` and at start with `playAutomatically`).
    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool playAutomatically = false;

    /// Plays the default clip; false without one.
    bool Play();
    /// Plays the named clip (one of `clips`, the default clip, or a known clip); false when unknown.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return _current != nullptr; }
    bool IsPlaying(std::string_view name) const { return _current && _current->name == name; }
    /// The clip by name, or null.
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    /// Adds a clip to the list (replacing one of the same name).
    void AddClip(std::shared_ptr<const AnimationClip> c);

    /// Advances the playing clip by `dt` (the component does this every frame).
    void Sample(float dt);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Begin(std::shared_ptr<const AnimationClip> c);
    void RestorePose();

    std::shared_ptr<const AnimationClip> _current;
    float _time = 0.0f;
    Vector3 _restPosition;
    Quaternion _restRotation;
    Vector3 _restScale = Vector3::one();
};

}  // namespace engine
