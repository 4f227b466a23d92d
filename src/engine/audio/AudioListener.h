#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// The scene's ears. While no listener is enabled nothing is heard (the sound switch of the game
/// works this way); `volume` scales everything.
class AudioListener : public Component {
public:
    std::string_view TypeName() const override { return "AudioListener"; }

    /// Master volume of the whole run, [0, 1].
    static float volume();
    static void SetVolume(float v);
    /// Whether an enabled listener exists in the current scene.
    static bool AnyEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace engine
