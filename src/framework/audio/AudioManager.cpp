/*
 * Keeps one registered audio manager per context, follows the sound setting and limits how often
 * the star sound restarts. Awake registers the instance, collects its source and applies the
 * setting before listening for changes.
 */
#include "framework/audio/AudioManager.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/SoundSwitch.h"

namespace NorkCore {
namespace {
struct AudioManagerSlot {
    engine::Ref<AudioManager> instance;
};
}  // namespace

AudioManager* AudioManager::Instance() {
    if (!engine::Context::HasCurrent()) return nullptr;
    // FindService may return null, so asking before any manager has awakened yields null.
    auto* slot = engine::Context::Current().FindService<AudioManagerSlot>();
    return slot ? slot->instance.Get() : nullptr;
}

void AudioManager::Awake() {
    engine::Context::Current().Service<AudioManagerSlot>().instance = this;
    if (engine::Transform* child = transform().Find("StarAudioSource")) {
        starAudioSource = child->gameObject().GetComponent<engine::AudioSource>();
    }
    if (starAudioSource) {
        audioSources.push_back(starAudioSource);
    } else {
        engine::Log::Warning("AudioManager: no StarAudioSource child with an audio source");
    }
    auto& sw = SoundSwitch::Get();
    // The event reports later changes only, so the present setting is applied by hand first.
    SetSound(sw.GetIsSound());
    _soundChanged = sw.SoundChangedEvent.Connect({this, &AudioManager::SetSound});
}

void AudioManager::SetSound(bool on) {
    for (auto& s : audioSources) {
        if (s) s->SetEnabled(on);
    }
}

void AudioManager::PlayStarAudio() {
    engine::AudioSource* src = starAudioSource.Get();
    if (!src) return;
    auto t = now();
    if (src->isPlaying()) {
        // The whole time since the last restart counts, not only its millisecond part: a star a
        // second and 20 ms later is no repeat.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - starDateTime).count();
        // With the default of 50, a star 50 ms after the last start is ignored and one at 51 ms
        // restarts the sound. A source that has finished playing skips this test.
        if (ms <= starInterval) return;
        src->Stop();
    }
    src->SetPitch(comboPitch ? comboPitch() : 1.0f);
    src->Play();
    // Ignored stars do not reach this line, so a fast stream of them cannot keep postponing the
    // restart.
    starDateTime = t;
}

}  // namespace NorkCore
