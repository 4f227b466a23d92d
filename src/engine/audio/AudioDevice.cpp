#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace engine {

AudioDevice::~AudioDevice() {
    if (!_context) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (unsigned s : _oneShots) {
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (auto& [id, b] : _buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

AudioDevice* AudioDevice::Get() {
    if (!Context::HasCurrent()) return nullptr;
    Context& ctx = Context::Current();
    if (ctx.headless()) return nullptr;
    AudioDevice& d = ctx.Service<AudioDevice>();
    if (!d._tried) d.Open();
    // _tried is set even when opening fails, so later calls return null without another attempt or
    // warning.
    return d._context ? &d : nullptr;
}

bool AudioDevice::Open() {
    _tried = true;
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Log::Warning("no sound device: the game runs silent");
        return false;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Log::Warning("no sound device: the game runs silent");
        return false;
    }
    // Set here rather than left to OpenAL's default, whose reference distance of 1 would put a
    // sound at the camera's distance some 27 dB down.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    _device = dev;
    _context = ctx;
    Log::Info("sound device: {}", alcGetString(dev, ALC_DEVICE_SPECIFIER));
    return true;
}

unsigned AudioDevice::NewSource() {
    ALuint s = 0;
    alGenSources(1, &s);
    alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    return s;
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    auto it = _buffers.find(clip.id());
    if (it != _buffers.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.frequency);
    _buffers[clip.id()] = b;
    return b;
}

unsigned AudioDevice::OneShotSource() {
    for (unsigned s : _oneShots) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return s;
    }
    unsigned s = NewSource();
    _oneShots.push_back(s);
    return s;
}

void AudioDevice::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

}  // namespace engine
