#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The file operations that persistence is built from, behind an interface so tests can make any
/// one of them fail (disk full, I/O error, read-only directory). Every call reports errors as an
/// error code and never throws.
class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    /// Reads a whole file into `out`; no_such_file_or_directory when it does not exist,
    /// file_too_large when it holds more than `maxBytes`.
    virtual std::error_code ReadFile(const Path& path, std::string& out, std::size_t maxBytes) = 0;
    /// Creates or truncates the regular file `path`, writes all of `data`, flushes it to the device
    /// and closes it; something else of that name (a FIFO, a device) is refused without blocking.
    virtual std::error_code WriteFileSynced(const Path& path, std::string_view data) = 0;
    /// Atomically replaces `to` with `from` (both in one directory).
    virtual std::error_code Rename(const Path& from, const Path& to) = 0;
    /// Makes `link` a second name of `existing`; fails if `link` exists.
    virtual std::error_code HardLink(const Path& existing, const Path& link) = 0;
    /// Deletes a file; no_such_file_or_directory when there is none.
    virtual std::error_code Remove(const Path& path) = 0;
    /// Flushes a directory's entries (a rename inside it) to the device.
    virtual std::error_code SyncDirectory(const Path& dir) = 0;
    /// Creates a directory and its parents, private to the user; success if it exists.
    virtual std::error_code CreateDirectories(const Path& dir) = 0;
    /// Whether anything exists under this name.
    virtual bool Exists(const Path& path) = 0;
};

}  // namespace engine
