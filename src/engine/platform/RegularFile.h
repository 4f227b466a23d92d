#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

/// Whole-file reads for everything the game and the data check read. Only a regular file is
/// read: it is opened without waiting (a FIFO or a device would otherwise block the open or
/// never end), checked on the open descriptor, and read up to a size limit.
class RegularFile {
public:
    /// The largest data file (table, template, string table, record) the game reads.
    static constexpr std::size_t kMaxDataBytes = 64u << 20;

    /// The error for a name that is something other than a regular file ("not a regular file").
    static std::error_code NotRegular();

    /// Opens `name` (relative to the folder open as `dirFd`, or AT_FDCWD) for reading with
    /// `extraFlags` added; a descriptor of a regular file of at most `maxBytes`, or -1 with the
    /// reason in `ec`.
    static int OpenAt(int dirFd, const char* name, int extraFlags, std::error_code& ec,
                      std::size_t maxBytes = kMaxDataBytes);
    /// Reads all of the regular file open as `fd` into `out` (which it replaces); file_too_large
    /// past `maxBytes`. Does not close `fd`.
    static std::error_code ReadOpened(int fd, std::string& out, std::size_t maxBytes);
    /// Opens, reads and closes `path`; no_such_file_or_directory when there is nothing of that name.
    static std::error_code Read(const std::filesystem::path& path, std::string& out,
                                std::size_t maxBytes = kMaxDataBytes);
    /// A one-line reason for a failed read of this class: "no such file", "not a regular file",
    /// "larger than 64 MiB", or the system's message.
    static std::string Describe(const std::error_code& ec, std::size_t maxBytes = kMaxDataBytes);
};

}  // namespace engine
