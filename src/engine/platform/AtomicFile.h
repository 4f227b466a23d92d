#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/FileSystem.h"

namespace engine {

/// What an atomic write did; `error` empty means the new content is in place and synced.
struct AtomicWriteResult {
    /// The first failure that stopped the write (the old file is then untouched).
    std::error_code error;
    /// The step that failed ("write", "rename", "sync directory") and the file it worked on.
    std::string step;
    std::filesystem::path path;
    /// A failure to refresh the backup; the write itself went on and the old backup stays.
    std::error_code backupError;

    explicit operator bool() const { return !error; }
    /// One line for the log: step, file and reason.
    std::string Describe() const;
};

/// Replaces a file so that a crash or a full disk at any moment leaves either the old or the new
/// content, never a torn one: write a temporary beside it, fsync it, keep the current file as the
/// backup (a hard link, or a synced copy where links are not supported), rename the temporary over
/// the file and fsync the directory.
class AtomicFile {
public:
    /// Writes `data` to `target`; when `backup` is not empty the replaced content is kept there.
    static AtomicWriteResult Write(FileSystem& files, const std::filesystem::path& target,
                                   std::string_view data, const std::filesystem::path& backup = {});
    /// The temporary a write of `target` goes through.
    static std::filesystem::path TempPath(const std::filesystem::path& target);
};

}  // namespace engine
