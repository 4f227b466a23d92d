#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace NorkCore {

/// Plays the clips of the object it sits on through the audio source there, obeying the sound
/// switch (off: volume 0; on: the source's own volume again, and looping sources restart).
class SoundHelp : public engine::Component {
public:
    std::string_view TypeName() const override { return "SoundHelp"; }

    void OnSoundChanged(bool on);
    void PlaySound();
    void PlaySound(int clipsIndex);
    /// Plays the current clip at pitch `speed`.
    void PlaySound(float speed);
    /// Plays clip `index` once at the world origin, independent of the source.
    void PlaySoundPoint(int index);
    void PlayPause();
    bool isPlay() const;

    engine::Ref<engine::AudioSource> audio;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    float volume = 1.0f;

protected:
    void Awake() override;

private:
    bool SoundOn() const;

    engine::ScopedConnection _soundChanged;
};

}  // namespace NorkCore
