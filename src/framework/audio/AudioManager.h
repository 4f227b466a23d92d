#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace NorkCore {

/// Plays the star pick-up sound with a rising combo pitch and switches its sources with the
/// sound setting; made from the template "Audio/Audio".
class AudioManager : public engine::Component {
public:
    std::string_view TypeName() const override { return "AudioManager"; }

    /// The live instance of the current context, or null.
    static AudioManager* Instance();

    /// Enables every controlled source when on, disables them all when off.
    void SetSound(bool on);
    /// Called for every collected star.
    void PlayStarAudio();

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    engine::Ref<engine::AudioSource> starAudioSource;
    /// Minimum milliseconds between restarts of the star sound.
    int starInterval = 50;
    std::chrono::steady_clock::time_point starDateTime{};

    /// The combo pitch of the star sound (the game's `Tools.CalDoubleHitAudioSpeed`); 1 when unset.
    std::function<float()> comboPitch;
    /// The clock behind `starDateTime` (tests move it by hand).
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };

protected:
    void Awake() override;

private:
    engine::ScopedConnection _soundChanged;
};

}  // namespace NorkCore
