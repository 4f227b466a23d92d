#pragma once
#include <memory>

#include "engine/platform/FileSystem.h"

namespace engine {

/// The real file system through POSIX calls (open/write/fsync/rename/link).
class PosixFileSystem final : public FileSystem {
public:
    std::error_code ReadFile(const Path& path, std::string& out, std::size_t maxBytes) override;
    std::error_code WriteFileSynced(const Path& path, std::string_view data) override;
    std::error_code Rename(const Path& from, const Path& to) override;
    std::error_code HardLink(const Path& existing, const Path& link) override;
    std::error_code Remove(const Path& path) override;
    std::error_code SyncDirectory(const Path& dir) override;
    std::error_code CreateDirectories(const Path& dir) override;
    bool Exists(const Path& path) override;

    /// A process-wide instance for code that is not handed a file layer.
    static std::shared_ptr<FileSystem> Shared();
};

}  // namespace engine
