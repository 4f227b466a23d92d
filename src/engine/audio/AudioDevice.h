#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class Context;

/// The OpenAL Soft output of the current context, opened on first use. Headless runs never open
/// it; where no device can be opened the game runs silent and says so once in the log. Sources
/// keep their own state either way, so game logic does not depend on a device.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The open device of the current context, opening it on first call; null when headless or
    /// when no device could be opened.
    static AudioDevice* Get();

    /// How far a placed sound is heard at full volume: the game camera's distance from the snake
    /// (its offset (0, 20, -13.2) is 23.9 long), so every gameplay sound reaches the listener
    /// on the camera as loud as a flat one; beyond it the volume falls as reference / distance.
    static constexpr float kReferenceDistance = 24.0f;

    /// A new source under the one distance rule every source follows.
    unsigned NewSource();
    /// The buffer holding `clip` (made on first use).
    unsigned BufferFor(const AudioClip& clip);
    /// A source for a one-shot sound; it is reclaimed when it has finished playing.
    unsigned OneShotSource();
    /// Sets the listener's gain: 0 while no audio listener is enabled.
    void SetListenerGain(float gain);

private:
    bool Open();
    void* _device = nullptr;
    void* _context = nullptr;
    bool _tried = false;
    std::unordered_map<std::uint64_t, unsigned> _buffers;
    std::vector<unsigned> _oneShots;
};

}  // namespace engine
