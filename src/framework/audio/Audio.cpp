/*
 * Loads one sound at a time through coroutines on a scene object of its own, and plays it whole or
 * as a timed section. LoadAudio starts a routine that installs the clip and raises AudioLoaded;
 * PlayLoadedAudio needs that clip, so callers wait for the event. The driver component then polls
 * CheckSectionEnd each fixed step to loop or stop the section. Most calls check the audio source
 * first and do nothing, or return zero or false, when it is gone.
 */
#include "framework/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace NorkCore {

Audio::Audio(GameApplication* application, std::shared_ptr<GameApplicationModuleData> data)
    : GameApplicationModule(application, std::move(data)) {
    // A virtual call in a constructor runs this class's version, so an override in a derived class
    // would not be reached from here.
    InitModule();
}

Audio::~Audio() {
    // The scene object is not destroyed here, so its driver can outlive the module. Clearing the
    // back pointer turns its FixedUpdate into a no-op.
    if (auto* d = _driver.Get()) d->module = nullptr;
}

void Audio::InitModule() {
    auto& go = engine::Context::Current().scene().CreateGameObject("AudioModule");
    auto& src = go.AddComponent<engine::AudioSource>();
    src.playOnAwake = false;
    _bgAudioSource = &src;
    auto& driver = go.AddComponent<AudioModuleDriver>();
    driver.module = this;
    _driver = &driver;
    _audioPath = engine::Resources::Root() / "Audio";
}

engine::Routine Audio::RaiseAtEndOfFrame(std::string fileName) {
    // The wait delays the event beyond the LoadAudio call that asked for it.
    co_await engine::WaitForEndOfFrame{};
    AudioLoaded.Invoke(fileName);
}

engine::Routine Audio::LoadRoutine(std::string fileName, std::filesystem::path file) {
    // Reading happens on the next frame, as a fetch would complete.
    co_await engine::NextFrame{};
    std::string error;
    auto clip = engine::AudioClip::LoadFile(file, &error);
    if (!clip) {
        engine::Log::Error("audio load failed: {}", error);
        AudioLoaded.Invoke(std::string());
        co_return;
    }
    if (auto* src = _bgAudioSource.Get()) {
        // The old clip is stopped before it is replaced, and playback then waits for
        // PlayLoadedAudio.
        src->Stop();
        src->clip = clip;
    }
    AudioLoaded.Invoke(fileName);
}

void Audio::LoadAudio(std::string fileName, std::string path) {
    AudioModuleDriver* driver = _driver.Get();
    if (!driver) return;
    // The extension is added before the comparison below, so "theme" and "theme.wav" count as the
    // same name, while "theme.ogg" stays as it is.
    if (!fileName.empty() && std::filesystem::path(fileName).extension().empty()) fileName += ".wav";
    if (fileName.empty() || fileName == _currentAudioBg) {
        driver->StartCoroutine(RaiseAtEndOfFrame(fileName));
        return;
    }
    _currentAudioBg = fileName;
    std::filesystem::path dir = path.empty() ? _audioPath : std::filesystem::path(path);
    std::filesystem::path name(fileName);
    // Cancels a load still in progress, so an earlier request cannot install its clip over the
    // newer one.
    if (_loadRoutine) driver->StopCoroutine(_loadRoutine);
    // A name is a file inside the folder, never a way out of it.
    bool escapes = name.is_absolute() ||
                   std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
    if (escapes) {
        engine::Log::Error("audio load refused: {} leaves its folder", fileName);
        driver->StartCoroutine(RaiseAtEndOfFrame(std::string()));
        return;
    }
    _loadRoutine = driver->StartCoroutine(LoadRoutine(fileName, dir / name));
}

// With (2, 5, true) playback starts at 2 s, and the first fixed step that finds the position at 5
// s or later raises the event and jumps back to 2 s. With false as the last argument it stops
// there instead. An end time of 0 turns the section check off, and a negative start becomes 0.
bool Audio::PlayLoadedAudio(float startTime, float endTime, bool isLoop) {
    engine::AudioSource* src = _bgAudioSource.Get();
    if (!src || !src->clip) return false;
    src->loop = isLoop;
    _startTime = std::max(startTime, 0.0f);
    _endTime = endTime;
    src->Play();
    src->SetTime(_startTime);
    _checking = endTime != 0.0f;
    return true;
}

void Audio::CheckSectionEnd() {
    engine::AudioSource* src = _bgAudioSource.Get();
    if (!_checking || !src) return;
    // The section also ends when the source has stopped by itself, as when the clip is shorter
    // than the end time.
    if (src->time() < _endTime && src->isPlaying()) return;
    AudioPlayEndEvent.Invoke();
    if (src->loop) {
        src->Play();
        src->SetTime(_startTime);
    } else {
        src->Stop();
        _checking = false;
    }
}

void Audio::Stop() {
    // Cleared first, otherwise the next check would take the stopped source for a finished section
    // and raise AudioPlayEndEvent.
    _checking = false;
    if (auto* src = _bgAudioSource.Get()) {
        src->SetTime(0.0f);
        src->Stop();
    }
}

void Audio::Pause() {
    if (auto* src = _bgAudioSource.Get()) src->Pause();
}

void Audio::Replay() {
    if (auto* src = _bgAudioSource.Get()) src->UnPause();
}

void Audio::SetVolume(float v) {
    if (auto* src = _bgAudioSource.Get()) src->SetVolume(std::clamp(v, 0.0f, 1.0f));
}

float Audio::GetVolume() const {
    auto* src = _bgAudioSource.Get();
    return src ? src->volume() : 0.0f;
}

bool Audio::IsPlaying() const {
    auto* src = _bgAudioSource.Get();
    return src && src->isPlaying();
}

float Audio::GetPlayedTime() const {
    auto* src = _bgAudioSource.Get();
    return src && src->clip ? src->time() : 0.0f;
}

float Audio::GetLoadedAudioLength() const {
    auto* src = _bgAudioSource.Get();
    return src && src->clip ? src->clip->length() : 0.0f;
}

void Audio::SetLooping(bool loop) {
    if (auto* src = _bgAudioSource.Get()) src->loop = loop;
}

void Audio::GetOutputData(std::vector<float>& samples, int /*channel*/) const {
    std::fill(samples.begin(), samples.end(), 0.0f);
    auto* src = _bgAudioSource.Get();
    if (!src || !src->clip || !src->isPlaying()) return;
    const engine::AudioClip& c = *src->clip;
    const int frames = c.frames();
    if (frames == 0) return;
    // The samples just before the play position, as an output buffer would hold them.
    int end = std::min(frames, static_cast<int>(src->time() * c.frequency));
    // At 44100 Hz and 1 s, end is 44100, so 256 samples cover frames 43844 to 44099. At 0.001 s,
    // end is 44 and start is -212, so the first 212 entries keep the zeros written above.
    int start = end - static_cast<int>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        int frame = start + static_cast<int>(i);
        if (frame < 0 || frame >= frames) continue;
        // Multiplying by the channel count steps over interleaved frames to the first channel;
        // dividing by 32768 scales 16-bit values to [-1, 1).
        samples[i] = c.samples[static_cast<std::size_t>(frame) * c.channels] / 32768.0f * src->volume();
    }
}

float Audio::GetRms(int sampleSize) const {
    if (sampleSize <= 0) return 0.0f;
    std::vector<float> s(static_cast<std::size_t>(sampleSize));
    GetOutputData(s, 0);
    double sum = 0.0;
    // Squares are summed in double to limit rounding over long windows. Samples 0.5 and -0.5 sum
    // to 0.5, and the root of 0.5 / 2 gives 0.5.
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / sampleSize));
}

std::optional<AudioInfo> Audio::GetAudioInfo(int channel) const {
    auto* src = _bgAudioSource.Get();
    if (!src || !src->clip) return std::nullopt;
    const engine::AudioClip& c = *src->clip;
    AudioInfo info;
    info.Channels = c.channels;
    info.Frequency = c.frequency;
    info.Data.assign(c.samples.size(), 0.0f);
    // The channel shifts the start of the copy and does not pick out one channel: with six samples
    // and channel 1, Data receives samples 1 to 5 and its last entry stays 0. Negative channels
    // count as 0.
    std::size_t offset = static_cast<std::size_t>(std::max(channel, 0));
    for (std::size_t i = 0; i + offset < c.samples.size(); ++i)
        info.Data[i] = c.samples[i + offset] / 32768.0f;
    return info;
}

}  // namespace NorkCore
