/*
 * Derives the directory for the game's persistent data from the environment: XDG_DATA_HOME first,
 * then the home directory, then the working directory. It only builds paths and creates nothing on
 * disk.
 */
#include "engine/platform/PrivateDataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset, so the password entry of the real user ID is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path PrivateDataDir::Default() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const std::filesystem::path home = HomeDir();
    if (home.empty()) {
        // With the error_code form a failed lookup does not throw; the path then becomes
        // ./.loopsnake-data.
        std::error_code ec;
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        return (ec ? std::filesystem::path(".") : cwd) / ".loopsnake-data";
    }
    return home / ".local" / "share" / kAppFolder;
}

std::filesystem::path PrivateDataDir::Resolve(const std::filesystem::path& overrideDir) {
    return overrideDir.empty() ? Default() : overrideDir;
}

}  // namespace engine
