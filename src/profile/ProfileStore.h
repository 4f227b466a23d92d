#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

/// The profile file "player_data" in the data directory, with its backup "player_data.bak".
/// Saves are atomic (see engine::AtomicFile). A file that was read and does not parse is kept aside
/// as "player_data.corrupt-<time>" and the backup, or else a new profile, takes its place. A file
/// that cannot be read (no permission, an I/O error) is left as it is, and the run does not save,
/// so a passing fault never costs the player the profile.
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
    /// the file and the backup keep their previous content. False without touching the disk
    /// while saving is off.
    bool Save(const PlayerData& data);

    /// Why the profile is not being kept on disk: saving is off for the run (a file could not be
    /// read, the data directory cannot be made) or the last save failed; empty while saves go to
    /// disk.
    const std::string& SavingOff() const { return _savingOff.empty() ? _saveFailure : _savingOff; }
    /// Receives one line, once per store, the first time the profile cannot be kept on disk:
    /// saving is off, or a save failed. The game shows it to the player.
    void SetTroubleReport(std::function<void(const std::string&)> report) { _report = std::move(report); }

    /// A new profile: the defaults with both regeneration times at now and the diamond-video day
    /// at the minimum date.
    PlayerData NewProfile() const;

    const std::filesystem::path& FilePath() const { return _file; }
    const std::filesystem::path& BackupPath() const { return _backup; }

private:
    enum class ReadStatus { Good, Missing, Broken, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        PlayerData data;
        std::string reason;
    };

    ReadResult Read(const std::filesystem::path& path, const ProfileLimits& limits);
    /// Renames a broken file out of the way; returns the name it now has (empty if it stayed).
    std::filesystem::path KeepAside(const std::filesystem::path& path);
    /// Turns saving off for the rest of the run, saying why.
    void StopSaving(const std::string& why);
    void ReportOnce(const std::string& line);

    std::shared_ptr<engine::FileSystem> _files;
    std::shared_ptr<engine::Clock> _clock;
    std::filesystem::path _dir;
    std::filesystem::path _file;
    std::filesystem::path _backup;
    std::string _savingOff;
    /// Why the last save failed; cleared by the next one that succeeds.
    std::string _saveFailure;
    std::function<void(const std::string&)> _report;
    bool _reported = false;
};
