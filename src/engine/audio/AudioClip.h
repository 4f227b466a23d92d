#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decoded sound: interleaved 16-bit samples. Clips never touch the sound device; the device
/// makes its buffer on first play.
class AudioClip {
public:
    AudioClip();

    std::string name;
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;

    /// Frames (samples per channel).
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
    /// Length in seconds.
    float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0.0f; }
    std::uint64_t id() const { return _id; }

    /// Decodes a sound file (WAV, Ogg Vorbis, FLAC, MP3 where libsndfile reads it); null with a
    /// one-line reason in `error`.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               std::string* error = nullptr);
    /// The clip at resource path `path` ("Audio/star" is assets/Audio/star.wav or .ogg), loaded
    /// once per context; null with one logged error when missing or broken.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

private:
    std::uint64_t _id;
};

}  // namespace engine
