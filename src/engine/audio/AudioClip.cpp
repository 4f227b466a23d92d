#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sndfile.h>

#include <atomic>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {
// Atomic, so clips created on different threads still get distinct ids.
std::atomic<std::uint64_t> g_nextClipId{1};

struct ClipCache {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> loaded;
};
}  // namespace

AudioClip::AudioClip() : _id(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const int fd = RegularFile::OpenAt(AT_FDCWD, file.c_str(), 0, ec);
    if (fd < 0) {
        if (error) *error = file.string() + ": " + RegularFile::Describe(ec);
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* f = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!f) {
        if (error) *error = file.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->channels = info.channels;
    clip->frequency = info.samplerate;
    clip->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    sf_count_t got = sf_readf_short(f, clip->samples.data(), info.frames);
    sf_close(f);
    clip->samples.resize(static_cast<std::size_t>(got) * info.channels);
    if (clip->channels < 1 || clip->channels > 2) {
        if (error) *error = file.string() + ": only mono and stereo sounds are supported";
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Context::Current().Service<ClipCache>();
    std::string key(path);
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string err;
    for (const char* ext : {".wav", ".ogg", ".flac", ".mp3"}) {
        auto file = Resources::Resolve(path, ext, &err);
        // A refused path ends the search, with the reason left in `err`.
        if (!file) break;
        if (!std::filesystem::exists(*file)) {
            err = key + ": no sound file (.wav, .ogg, .flac, .mp3) under " + Resources::Root().string();
            continue;
        }
        clip = LoadFile(*file, &err);
        // The first existing file decides, even if decoding fails: a broken .wav is not replaced
        // by an .ogg beside it.
        break;
    }
    if (!clip) Log::Error("sound {}", err);
    // Failures are cached as null too, so repeated requests neither search the disk nor log again.
    cache.loaded[key] = clip;
    return clip;
}

}  // namespace engine
