// Feeds arbitrary bytes to the profile loader, both as the profile file and as its backup, and
// checks that whatever loads lies within its bounds and survives a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileStore.h"

namespace {

// Files in memory, so a run touches no disk.
class MemoryFileSystem final : public engine::FileSystem {
public:
    std::map<std::string, std::string> files;

    std::error_code ReadFile(const Path& p, std::string& out, std::size_t maxBytes) override {
        const auto it = files.find(p.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (it->second.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
        out = it->second;
        return {};
    }
    std::error_code WriteFileSynced(const Path& p, std::string_view data) override {
        files[p.string()] = std::string(data);
        return {};
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        const auto it = files.find(from.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        std::string content = std::move(it->second);
        files.erase(it);
        files[to.string()] = std::move(content);
        return {};
    }
    std::error_code HardLink(const Path& existing, const Path& link) override {
        const auto it = files.find(existing.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (files.count(link.string())) return std::make_error_code(std::errc::file_exists);
        files[link.string()] = it->second;
        return {};
    }
    std::error_code Remove(const Path& p) override {
        return files.erase(p.string()) ? std::error_code()
                                       : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    std::error_code SyncDirectory(const Path&) override { return {}; }
    std::error_code CreateDirectories(const Path&) override { return {}; }
    bool Exists(const Path& p) override { return files.count(p.string()) != 0; }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckBounds(const PlayerData& d, const ProfileLimits& l) {
    Check(d.Coin >= 0 && d.Diamond >= 0);
    Check(d.GameLevel >= 1 && d.GameLevel <= l.maxLevel);
    Check(d.GrandProgress >= 0 && d.GrandProgress <= 100);
    Check(d.Vigor >= 0 && d.Vigor <= l.vigorNumMax);
    Check(d.ap >= 1 && d.ap <= l.SkillCap(Skill::ap));
    Check(d.signDay >= 0 && d.signDay <= 7);
    Check(PlayerDataJson::IsLanguage(d.language));
    Check(PlayerDataJson::IsTimeText(d.lastSignDay) && PlayerDataJson::IsTimeText(d.vigorLastTime));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ProfileLimits limits{30, 500, {8, 9, 10, 11, 12, 13}};

    const PlayerDataJson::ParseResult parsed = PlayerDataJson::Parse(text, limits);
    if (parsed.data) {
        CheckBounds(*parsed.data, limits);
        const PlayerDataJson::ParseResult again =
            PlayerDataJson::Parse(PlayerDataJson::ToText(*parsed.data), limits);
        Check(again.data && *again.data == *parsed.data && again.warnings.empty());
    } else {
        Check(!parsed.error.empty());
    }

    auto files = std::make_shared<MemoryFileSystem>();
    auto clock = std::make_shared<engine::ManualClock>(engine::TimeText::MinDate());
    ProfileStore store(files, "/data", clock);
    // The first half of the input is the file, the rest its backup.
    files->files["/data/player_data"] = text.substr(0, size / 2);
    files->files["/data/player_data.bak"] = text.substr(size / 2);
    const ProfileStore::Loaded loaded = store.Load(limits);
    CheckBounds(loaded.data, limits);
    Check(store.Save(loaded.data));
    const ProfileStore::Loaded reloaded = store.Load(limits);
    Check(reloaded.source == ProfileStore::Source::File && reloaded.data == loaded.data);
    return 0;
}
