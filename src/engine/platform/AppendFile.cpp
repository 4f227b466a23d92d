#include "engine/platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/PersistentStorage.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

}  // namespace

AppendFile::~AppendFile() {
    Close();
}

std::error_code AppendFile::Open(const std::filesystem::path& path) {
    Close();
    int fd;
    do {
        // O_NONBLOCK: opening a FIFO for writing would wait for a reader; only a regular file
        // is kept, and for it the flag changes nothing.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::error_code ec = LastError();
        ::close(fd);
        return ec;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return RegularFile::NotRegular();
    }
    _openLine = false;
    if (st.st_size > 0) {
        // Reading the last byte needs a descriptor that reads; the append one does not.
        int rd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        char last = '\n';
        if (rd >= 0) {
            if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(rd);
        }
        _openLine = last != '\n';
    }
    _fd = fd;
    return {};
}

std::error_code AppendFile::AppendLine(std::string_view line) {
    if (_fd < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    std::string data;
    data.reserve(line.size() + 2);
    if (_openLine) data += '\n';
    data += line;
    data += '\n';
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(_fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Whatever part went out is an unfinished line the next append must close.
            if (done > 0) _openLine = true;
            return LastError();
        }
        done += static_cast<std::size_t>(n);
    }
    _openLine = false;
    PersistentStorage::Flush();
    return {};
}

std::error_code AppendFile::Sync() {
    if (_fd < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    if (::fdatasync(_fd) != 0) return LastError();
    return {};
}

void AppendFile::Close() {
    if (_fd >= 0) ::close(_fd);
    // Makes a second Close harmless and later appends fail with bad_file_descriptor.
    _fd = -1;
}

}  // namespace engine
