#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

/// The profile file "player_data" in the data directory, with its backup "player_data.bak".
/// Saves are atomic (see engine::AtomicFile). A file that cannot be read or parsed is kept aside
/// as "player_data.corrupt-<time>" and the backup, or else a new profile, takes its place.
class ProfileStore {
public:
    /// The profile's file name inside the data directory.
    static constexpr const char* kFileName = "player_data";
    /// Larger files are not read: a profile is well under a kilobyte.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    /// Where a loaded profile came from.
    enum class Source { File, Backup, New };

    /// A loaded profile and its origin.
    struct Loaded {
        PlayerData data;
        Source source = Source::New;
    };

    ProfileStore(std::shared_ptr<engine::FileSystem> files, std::filesystem::path dataDir,
                 std::shared_ptr<engine::Clock> clock);

    /// Reads the profile; never fails. Every value is within `limits`. A result that does not
    /// come from the file itself should be saved at once.
    Loaded Load(const ProfileLimits& limits);
    /// Writes the whole profile atomically; false (logged) when the write failed, in which case
    /// the file and the backup keep their previous content.
    bool Save(const PlayerData& data);

    /// A new profile: the defaults with both regeneration times at now and the diamond-video day
    /// at the minimum date.
    PlayerData NewProfile() const;

    const std::filesystem::path& FilePath() const { return _file; }
    const std::filesystem::path& BackupPath() const { return _backup; }

private:
    enum class ReadStatus { Good, Missing, Broken };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        PlayerData data;
        std::string reason;
    };

    ReadResult Read(const std::filesystem::path& path, const ProfileLimits& limits);
    /// Renames a broken file out of the way; returns the name it now has (empty if it stayed).
    std::filesystem::path KeepAside(const std::filesystem::path& path);

    std::shared_ptr<engine::FileSystem> _files;
    std::shared_ptr<engine::Clock> _clock;
    std::filesystem::path _dir;
    std::filesystem::path _file;
    std::filesystem::path _backup;
};
