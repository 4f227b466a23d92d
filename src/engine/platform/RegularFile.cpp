#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class NotRegularCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "regular file"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

}  // namespace

std::error_code RegularFile::NotRegular() {
    static const NotRegularCategory category;
    return {1, category};
}

int RegularFile::OpenAt(int dirFd, const char* name, int extraFlags, std::error_code& ec,
                        std::size_t maxBytes) {
    int fd;
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer. It changes nothing for a
    // regular file, which is all that is kept open.
    do {
        fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ec = LastError();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ec = LastError();
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ec = S_ISREG(st.st_mode) ? std::make_error_code(std::errc::file_too_large) : NotRegular();
        ::close(fd);
        return -1;
    }
    ec.clear();
    return fd;
}

std::error_code RegularFile::ReadOpened(int fd, std::string& out, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return LastError();
    if (!S_ISREG(st.st_mode)) return NotRegular();
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return std::make_error_code(std::errc::file_too_large);
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (n == 0) break;
        // The file may grow while it is read; the limit holds for what is actually read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.clear();
            return std::make_error_code(std::errc::file_too_large);
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code RegularFile::Read(const std::filesystem::path& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    std::error_code ec;
    const int fd = OpenAt(AT_FDCWD, path.c_str(), 0, ec, maxBytes);
    if (fd < 0) return ec;
    ec = ReadOpened(fd, out, maxBytes);
    ::close(fd);
    return ec;
}

std::string RegularFile::Describe(const std::error_code& ec, std::size_t maxBytes) {
    if (ec == std::errc::no_such_file_or_directory) return "no such file";
    if (ec == std::errc::file_too_large) return "larger than " + SizeText(maxBytes);
    return ec.message();
}

}  // namespace engine
