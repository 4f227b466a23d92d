#pragma once
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

/// A file that only ever grows by whole lines, for logs that must survive a killed process: each
/// line goes to the kernel in one append, so a run that dies loses at most the line it was
/// writing. A line left torn (by a crash of the machine, a full disk) is closed off with a line
/// break before the next one, so every later line reads on its own. Main thread only.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// Opens (creating it private to the user) a regular file for appending; closes any other first.
    std::error_code Open(const std::filesystem::path& path);
    /// Appends `line` and a line break; `line` must not hold one itself.
    std::error_code AppendLine(std::string_view line);
    /// Flushes what was appended to the device.
    std::error_code Sync();
    void Close();
    bool IsOpen() const { return _fd >= 0; }

private:
    int _fd = -1;
    /// The file does not end in a line break (a torn line, or a write that failed half way).
    bool _openLine = false;
};

}  // namespace engine
