#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

/// Plays a clip: play, pause, stop, volume, pitch, loop, one-shots. Its state (playing, paused,
/// position) is kept here on real time and drives the device's source when there is one, so a
/// silent or headless run behaves the same. Disabling the component stops it; enabling it plays
/// the clip again when `playOnAwake` is set.
class AudioSource : public Component {
public:
    std::string_view TypeName() const override { return "AudioSource"; }
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    /// 0 plays flat (2-D), 1 places the sound at the object.
    float spatialBlend = 0.0f;

    float volume() const { return _volume; }
    /// Clamped to [0, 1].
    void SetVolume(float v);
    float pitch() const { return _pitch; }
    void SetPitch(float p);

    /// Starts the clip from the beginning (restarting it when playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever this source plays, at `volume` x `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Plays `clip` once at `position` on a temporary object removed when it ends.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                                float volume = 1.0f);

    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    /// Play position in seconds.
    float time() const { return _time; }
    void SetTime(float seconds);
    /// How many times Play has started this source (tests and the state dump).
    int playCount() const { return _playCount; }
    /// One-shots started on this source.
    int oneShotCount() const { return _oneShotCount; }

    /// Advances the position by `dt` real seconds (the component does this every frame).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Sync();
    unsigned Source();

    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
    int _playCount = 0;
    int _oneShotCount = 0;
    unsigned _source = 0;
    bool _destroyWhenDone = false;
};

}  // namespace engine
