#include "profile/ProfileStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerDataJson.h"

namespace {

// A time text without spaces or colons, usable inside a file name.
std::string FileStamp(engine::LocalTime t) {
    std::string s = engine::TimeText::Format(t);
    // Dashes go first, because the last step turns the space into a dash that has to stay: a text
    // shaped like "2024-05-01 13:07:09" becomes "20240501-130709".
    std::erase(s, '-');
    std::erase(s, ':');
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

}  // namespace

// Members are initialised in the order the class declares them. _dir must stay declared before
// _file and _backup, which are built from it after dataDir has been moved from.
ProfileStore::ProfileStore(std::shared_ptr<engine::FileSystem> files, std::filesystem::path dataDir,
                           std::shared_ptr<engine::Clock> clock)
    : _files(std::move(files)),
      _clock(std::move(clock)),
      _dir(std::move(dataDir)),
      _file(_dir / kFileName),
      _backup(_dir / (std::string(kFileName) + ".bak")) {}

PlayerData ProfileStore::NewProfile() const {
    PlayerData data;
    const std::string now = engine::TimeText::Format(_clock->Now());
    data.dailymoneyLastTime = now;
    data.vigorLastTime = now;
    data.latestSeenTime = now;
    data.GetADSDiamondLastTime = engine::TimeText::MinDateText();
    return data;
}

// Judges a file without changing it on disk. Only Good comes with usable data; Broken and
// Unreadable come with a reason for the log.
ProfileStore::ReadResult ProfileStore::Read(const std::filesystem::path& path, const ProfileLimits& limits) {
    ReadResult result;
    std::string text;
    if (const std::error_code ec = _files->ReadFile(path, text, kMaxFileBytes)) {
        // The status is still the default Missing here, which Load does not treat as a fault.
        if (ec == std::errc::no_such_file_or_directory) return result;
        // Only what was read can be judged: an oversized file is not a profile, but a read that
        // failed says nothing about the content.
        result.status = ec == std::errc::file_too_large ? ReadStatus::Broken : ReadStatus::Unreadable;
        result.reason = fmt::format("cannot be read ({})", ec.message());
        return result;
    }
    PlayerDataJson::ParseResult parsed = PlayerDataJson::Parse(text, limits);
    if (!parsed.data) {
        result.status = ReadStatus::Broken;
        result.reason = parsed.error;
        return result;
    }
    // Warnings do not make a profile broken: they are logged with the path and the data is used.
    for (const std::string& w : parsed.warnings) engine::Log::Warning("{}: {}", path.string(), w);
    result.status = ReadStatus::Good;
    result.data = std::move(*parsed.data);
    return result;
}

// The new name lies in the data directory itself, next to the original, so the rename moves no
// content. On failure the file keeps its old name and the empty result tells Load to log "(not
// moved)".
std::filesystem::path ProfileStore::KeepAside(const std::filesystem::path& path) {
    const std::string stem = path.filename().string() + ".corrupt-" + FileStamp(_clock->Now());
    std::filesystem::path target = _dir / stem;
    // A second broken file with the same time stamp gets "-1" appended, the next "-2", and so on;
    // the bound ends the search after "-999".
    for (int n = 1; _files->Exists(target) && n < 1000; ++n) target = _dir / fmt::format("{}-{}", stem, n);
    if (const std::error_code ec = _files->Rename(path, target)) {
        engine::Log::Error("{}: cannot keep the broken file as {} ({})", path.string(), target.string(),
                           ec.message());
        return {};
    }
    // The rename changes the directory, not the file's content, so it is the directory that has to
    // be synced.
    _files->SyncDirectory(_dir);
    return target;
}

void ProfileStore::StopSaving(const std::string& why) {
    const std::string line = fmt::format("{}; the game runs without saving the profile", why);
    engine::Log::Warning("{}", line);
    // The first reason is the one SavingOff reports; later ones are only logged. The text must not
    // be empty, since an empty _savingOff means that saving is on.
    if (_savingOff.empty()) _savingOff = why;
    ReportOnce(line);
}

void ProfileStore::ReportOnce(const std::string& line) {
    if (_reported) return;
    // Set before the callback runs, so a report raised from inside the callback returns at once.
    _reported = true;
    if (_report) _report(line);
}

ProfileStore::Loaded ProfileStore::Load(const ProfileLimits& limits) {
    // Loading goes on after this failure: the game still gets a profile, it just cannot be saved.
    if (const std::error_code ec = _files->CreateDirectories(_dir)) {
        StopSaving(fmt::format("{}: the data directory cannot be made ({})", _dir.string(), ec.message()));
    }
    // A temporary left by a save that died half-way holds nothing the file does not.
    _files->Remove(engine::AtomicFile::TempPath(_file));
    _files->Remove(engine::AtomicFile::TempPath(_backup));

    ReadResult main = Read(_file, limits);
    if (main.status == ReadStatus::Good) return {std::move(main.data), Source::File};

    // Stays empty only when the main file is missing, which selects the wording of the log lines
    // below.
    std::string problem;
    if (main.status == ReadStatus::Unreadable) {
        problem = fmt::format("{}: {}; it is left as it is", _file.string(), main.reason);
        StopSaving(problem);
    }
    if (main.status == ReadStatus::Broken) {
        const std::filesystem::path kept = KeepAside(_file);
        problem = fmt::format("{}: {}; kept as {}", _file.string(), main.reason,
                              kept.empty() ? std::string("(not moved)") : kept.filename().string());
    }

    // The backup is tried whatever was wrong with the main file. If that file was unreadable,
    // saving is already off, so the backup's content is played but never written over it.
    ReadResult backup = Read(_backup, limits);
    if (backup.status == ReadStatus::Good) {
        engine::Log::Warning("{}; loaded the backup {}",
                             problem.empty() ? _file.string() + ": missing" : problem,
                             _backup.filename().string());
        return {std::move(backup.data), Source::Backup};
    }
    // This turns saving off even when the main file is merely missing: the backup may be the only
    // good copy left, and saving a new profile could replace it.
    if (backup.status == ReadStatus::Unreadable) {
        StopSaving(fmt::format("{}: {}; it is left as it is", _backup.string(), backup.reason));
    }
    if (backup.status == ReadStatus::Broken) {
        const std::filesystem::path kept = KeepAside(_backup);
        engine::Log::Warning("{}: {}; kept as {}", _backup.string(), backup.reason,
                             kept.empty() ? std::string("(not moved)") : kept.filename().string());
    }
    if (!problem.empty()) {
        engine::Log::Warning("{}; started a new profile", problem);
    } else {
        engine::Log::Info("{}: no profile yet; created a new one", _file.string());
    }
    return {NewProfile(), Source::New};
}

bool ProfileStore::Save(const PlayerData& data) {
    if (!_savingOff.empty()) return false;
    const std::string text = PlayerDataJson::ToText(data);
    engine::AtomicWriteResult result = engine::AtomicFile::Write(*_files, _file, text, _backup);
    if (!result && result.error == std::errc::no_such_file_or_directory && result.step == "write") {
        // The data directory was removed while the game ran; make it again and retry once.
        if (!_files->CreateDirectories(_dir))
            result = engine::AtomicFile::Write(*_files, _file, text, _backup);
    }
    if (result.backupError) {
        engine::Log::Warning("{}: the backup was not refreshed ({})", _backup.string(),
                             result.backupError.message());
    }
    if (!result && result.step == "sync directory") {
        engine::Log::Error("{}: profile written, but not confirmed on disk: {}", _file.string(),
                           result.Describe());
        // The file holds the profile: this is no failure to show the player.
        _saveFailure.clear();
        return false;
    }
    if (!result) {
        // A failed write never touches the file, so what was there before is still there.
        const bool hadFile = _files->Exists(_file);
        engine::Log::Error("{}: profile not saved: {}{}", _file.string(), result.Describe(),
                           hadFile ? "; the previous file is kept" : "");
        _saveFailure =
            fmt::format("{}: the profile cannot be saved ({})", _file.string(), result.error.message());
        ReportOnce(_saveFailure + "; the game keeps running without saving until a save succeeds");
        return false;
    }
    _saveFailure.clear();
    return true;
}
