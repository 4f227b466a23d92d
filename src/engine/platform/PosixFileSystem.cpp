#include "engine/platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// Must run before another call can change errno; in a return statement it is evaluated before the
// Fd guard closes.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes on scope exit unless released; a close error after a write is reported separately.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    // Leaves -1 behind, so the destructor does not close the descriptor a second time.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::error_code PosixFileSystem::ReadFile(const Path& path, std::string& out, std::size_t maxBytes) {
    return RegularFile::Read(path, out, maxBytes);
}

std::error_code PosixFileSystem::WriteFileSynced(const Path& path, std::string_view data) {
    // O_NONBLOCK: opening a FIFO for writing would wait for a reader; only a regular file is
    // written, and for it the flag changes nothing.
    Fd fd(OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0600));
    if (fd.Get() < 0) return LastError();
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return LastError();
    if (!S_ISREG(st.st_mode)) return RegularFile::NotRegular();
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd.Get(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) return LastError();
    // Some file systems report deferred write errors only at close.
    if (::close(fd.Release()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::Rename(const Path& from, const Path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::HardLink(const Path& existing, const Path& link) {
    if (::link(existing.c_str(), link.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::Remove(const Path& path) {
    if (::unlink(path.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::SyncDirectory(const Path& dir) {
    // A bare file name has an empty parent path, which means the current directory.
    const Path target = dir.empty() ? Path(".") : dir;
    Fd fd(OpenRetry(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return LastError();
    // A few file systems cannot sync a directory and say so with EINVAL; nothing more can be done.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) return LastError();
    return {};
}

std::error_code PosixFileSystem::CreateDirectories(const Path& dir) {
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return {};
    // New directories get 0777 & ~077 = 0700. The mask belongs to the whole process, so it is put
    // back right after.
    const mode_t old = ::umask(077);
    std::filesystem::create_directories(dir, ec);
    ::umask(old);
    return ec;
}

bool PosixFileSystem::Exists(const Path& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

std::shared_ptr<FileSystem> PosixFileSystem::Shared() {
    // Created on the first call and shared by later callers; C++ makes this initialization
    // thread-safe.
    static const std::shared_ptr<FileSystem> files = std::make_shared<PosixFileSystem>();
    return files;
}

}  // namespace engine
