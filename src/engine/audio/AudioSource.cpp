#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

AudioSource::~AudioSource() {
    if (_source != 0 && Context::HasCurrent()) {
        if (AudioDevice::Get()) {
            alSourceStop(_source);
            alDeleteSources(1, &_source);
        }
    }
}

unsigned AudioSource::Source() {
    if (_source != 0) return _source;
    if (AudioDevice* dev = AudioDevice::Get()) _source = dev->NewSource();
    return _source;
}

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (_source) alSourcef(_source, AL_GAIN, mute ? 0.0f : _volume);
}

void AudioSource::SetPitch(float p) {
    _pitch = p;
    // OpenAL needs a pitch above 0, hence the floor; pitch() still returns the value that was set.
    if (_source) alSourcef(_source, AL_PITCH, std::max(p, 0.01f));
}

void AudioSource::Sync() {
    AudioDevice* dev = AudioDevice::Get();
    if (!dev || !clip) return;
    unsigned s = Source();
    // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(dev->BufferFor(*clip)));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, mute ? 0.0f : _volume);
    alSourcef(s, AL_PITCH, std::max(_pitch, 0.01f));
    alSourcei(s, AL_SOURCE_RELATIVE, spatialBlend < 0.5f ? AL_TRUE : AL_FALSE);
    // Below 0.5 the sound sits at the listener itself: relative mode with a zero offset. From 0.5
    // up it takes the object's position, z mirrored as in AudioListener::LateUpdate.
    Vector3 p = spatialBlend < 0.5f ? Vector3::zero() : transform().position();
    alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
    alSourcef(s, AL_SEC_OFFSET, _time);
    alSourcePlay(s);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    _playing = true;
    _paused = false;
    _time = 0.0f;
    ++_playCount;
    Sync();
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
    if (_source) alSourceStop(_source);
}

void AudioSource::Pause() {
    // _playing stays true while paused, and _paused is never true without it, which is why UnPause
    // can test _paused alone.
    if (!_playing) return;
    _paused = true;
    if (_source) alSourcePause(_source);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_source) alSourcePlay(_source);
}

void AudioSource::SetTime(float seconds) {
    _time = std::max(0.0f, clip ? std::min(seconds, clip->length()) : seconds);
    if (_source) alSourcef(_source, AL_SEC_OFFSET, _time);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    ++_oneShotCount;
    AudioDevice* dev = AudioDevice::Get();
    if (!dev) return;
    unsigned s = dev->OneShotSource();
    alSourcei(s, AL_BUFFER, static_cast<ALint>(dev->BufferFor(*c)));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_GAIN, mute ? 0.0f : std::clamp(_volume * volumeScale, 0.0f, 1.0f));
    alSourcef(s, AL_PITCH, std::max(_pitch, 0.01f));
    alSourcePlay(s);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vector3 position, float vol) {
    if (!c) return;
    Scene& scene = Context::Current().scene();
    GameObject& go = scene.CreateGameObject("One shot audio");
    go.transform().SetPosition(position);
    auto& src = go.AddComponent<AudioSource>();
    src.playOnAwake = false;
    src.spatialBlend = 1.0f;
    // If adding the component enables it at once, clip is still null then and OnEnable's Play
    // returns early, so the sound starts from the explicit call below.
    src.clip = c;
    src.SetVolume(vol);
    src._destroyWhenDone = true;
    src.Play();
}

void AudioSource::Advance(float dt) {
    if (!_playing || _paused || !clip) return;
    _time += dt * std::max(_pitch, 0.0f);
    const float len = clip->length();
    if (_time < len) return;
    // With a 3 s looping clip, a position of 3.2 wraps to 0.2. The length test keeps an empty clip
    // away from fmod by zero, so it ends even when looping.
    if (loop && len > 0.0f) {
        _time = std::fmod(_time, len);
    } else {
        _playing = false;
        _time = 0.0f;
        // Temporary one-shot objects go when their sound ends.
        if (_destroyWhenDone) gameObject().scene().Destroy(&gameObject());
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
