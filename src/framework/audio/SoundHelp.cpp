/*
 * Plays an object's clips on request while the sound setting is on. Awake takes over the audio
 * source and remembers its volume; a setting change then mutes or restores that source, while the
 * PlaySound calls check the setting themselves.
 */
#include "framework/audio/SoundHelp.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/SoundSwitch.h"

namespace NorkCore {

void SoundHelp::Awake() {
    audio = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* a = audio.Get()) {
        // Stops a start already triggered by the source's own playOnAwake.
        if (a->playOnAwake && a->isPlaying()) a->Stop();
        a->playOnAwake = false;
        if (!audioClips.empty()) a->clip = audioClips[0];
        // Must be read before any muting, since this is the level restored when sound returns.
        volume = a->volume();
    } else {
        engine::Log::Warning("SoundHelp on {}: no audio source on the object", name());
    }
    _soundChanged = SoundSwitch::Get().SoundChangedEvent.Connect({this, &SoundHelp::OnSoundChanged});
}

bool SoundHelp::SoundOn() const {
    return SoundSwitch::Get().GetIsSound();
}

void SoundHelp::OnSoundChanged(bool on) {
    engine::AudioSource* a = audio.Get();
    if (!a) return;
    if (!on) {
        a->SetVolume(0.0f);
        return;
    }
    a->SetVolume(volume);
    // Only looping sources are started again; a one-shot sound would otherwise replay each time
    // the setting is turned on.
    if (a->loop && gameObject().activeInHierarchy()) a->Play();
}

void SoundHelp::PlaySound() {
    if (engine::AudioSource* a = audio.Get(); a && SoundOn()) a->Play();
}

void SoundHelp::PlaySound(int clipsIndex) {
    engine::AudioSource* a = audio.Get();
    if (!a || !SoundOn() || audioClips.empty()) return;
    if (clipsIndex < 0 || clipsIndex >= static_cast<int>(audioClips.size())) {
        engine::Log::Warning("SoundHelp on {}: no clip {}", name(), clipsIndex);
        return;
    }
    // The chosen clip stays on the source, so a following PlaySound() repeats it.
    a->clip = audioClips[static_cast<std::size_t>(clipsIndex)];
    a->Play();
}

void SoundHelp::PlaySound(float speed) {
    engine::AudioSource* a = audio.Get();
    if (!a || !SoundOn()) return;
    // An int argument selects a clip but a float sets the pitch: 1 and 1.0f call different
    // overloads. The pitch stays set for later plays.
    a->SetPitch(speed);
    a->Play();
}

void SoundHelp::PlaySoundPoint(int index) {
    if (!SoundOn() || audioClips.empty()) return;
    if (index < 0 || index >= static_cast<int>(audioClips.size())) {
        engine::Log::Warning("SoundHelp on {}: no clip {}", name(), index);
        return;
    }
    // Does not go through the object's own source, so it needs none and leaves the selected clip
    // alone.
    engine::AudioSource::PlayClipAtPoint(audioClips[static_cast<std::size_t>(index)],
                                         engine::Vector3::zero());
}

void SoundHelp::PlayPause() {
    if (engine::AudioSource* a = audio.Get()) a->Pause();
}

bool SoundHelp::isPlay() const {
    engine::AudioSource* a = audio.Get();
    return a && a->isPlaying();
}

}  // namespace NorkCore
