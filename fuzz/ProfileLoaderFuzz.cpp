// Feeds arbitrary bytes to the profile loader, both as the profile file and as its backup, and
// checks that whatever loads lies within its bounds and survives a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "MemoryFileSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileStore.h"

namespace {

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
