#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

/// Counts the renames that land on one file name in a folder (an atomic save's last step), as
/// the kernel reports them, so a test sees each save the moment it reaches the disk.
class RenameWatch {
public:
    RenameWatch(const std::filesystem::path& dir, std::string name)
        : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), _name(std::move(name)) {
        if (_fd >= 0) ::inotify_add_watch(_fd, dir.c_str(), IN_MOVED_TO);
    }
    ~RenameWatch() {
        if (_fd >= 0) ::close(_fd);
    }
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;

    /// Whether the folder is watched.
    bool ok() const { return _fd >= 0; }
    /// The descriptor to poll for new reports.
    int fd() const { return _fd; }
    /// Reads what has been reported so far; returns how many renames onto the name it held.
    int Take() {
        int renames = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len && _name == e->name) ++renames;
                at += sizeof(inotify_event) + e->len;
            }
        }
        return renames;
    }

private:
    int _fd;
    std::string _name;
};

}  // namespace testsupport
