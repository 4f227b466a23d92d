#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/audio/AudioInfo.h"
#include "framework/module/GameApplicationModule.h"

namespace NorkCore {

class AudioModuleDriver;

/// The framework's streaming audio module: loads one sound file from a folder and plays a
/// section of it. It makes its own scene object "AudioModule" with the audio source it plays
/// through; the game itself does not create this module.
class Audio : public GameApplicationModule {
public:
    explicit Audio(GameApplication* application, std::shared_ptr<GameApplicationModuleData> data = nullptr);
    ~Audio() override;

    /// Loads `fileName` (".wav" added when it has no extension) from `path`, or from the audio
    /// root when `path` is empty; raises `AudioLoaded` with the name on success, with "" on
    /// failure. The same name again (or an empty one) only raises `AudioLoaded` at the end of
    /// the frame.
    void LoadAudio(std::string fileName, std::string path = {});
    /// Plays the loaded clip from `startTime`; with `endTime` not 0 the section ends there
    /// (raising `AudioPlayEndEvent`, then replaying when looping or stopping). False without a clip.
    bool PlayLoadedAudio(float startTime, float endTime, bool isLoop);
    void Stop();
    void Pause();
    void Replay();
    void SetVolume(float v);
    float GetVolume() const;
    bool IsPlaying() const;
    float GetPlayedTime() const;
    float GetLoadedAudioLength() const;
    void SetLooping(bool loop);
    /// Fills `samples` from channel 0 of what is playing now.
    void GetOutputData(std::vector<float>& samples, int channel) const;
    /// Root mean square of `sampleSize` output samples.
    float GetRms(int sampleSize) const;
    std::optional<AudioInfo> GetAudioInfo(int channel) const;

    /// Where `LoadAudio` looks when no path is given (default: the assets' "Audio" folder).
    void SetAudioRootPath(std::filesystem::path p) { _audioPath = std::move(p); }

    engine::Event<std::string> AudioLoaded;
    engine::Event<> AudioPlayEndEvent;

    /// The section check, run on every fixed step by the module's object.
    void CheckSectionEnd();

protected:
    void InitModule() override;

private:
    engine::Routine LoadRoutine(std::string fileName, std::filesystem::path file);
    engine::Routine RaiseAtEndOfFrame(std::string fileName);

    engine::Ref<engine::AudioSource> _bgAudioSource;
    engine::Ref<AudioModuleDriver> _driver;
    std::string _currentAudioBg;
    std::filesystem::path _audioPath;
    engine::RoutineHandle _loadRoutine;
    float _startTime = 0.0f;
    float _endTime = 0.0f;
    bool _checking = false;
};

/// The module's component: runs its routines and calls the section check each fixed step.
class AudioModuleDriver : public engine::Component {
public:
    Audio* module = nullptr;

protected:
    void FixedUpdate() override {
        if (module) module->CheckSectionEnd();
    }
};

}  // namespace NorkCore
