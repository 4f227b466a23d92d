#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include "engine/platform/PersistentStorage.h"

namespace engine {
namespace {

constexpr std::size_t kMaxBackupCopyBytes = 16u << 20;

bool IsMissing(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory;
}

// Gives the current content of `target` a second name `staging`, so that it can become the backup
// once the new content is in place; a missing target is not an error (nothing to keep).
std::error_code StageBackup(FileSystem& files, const std::filesystem::path& target,
                            const std::filesystem::path& staging, bool& staged) {
    staged = false;
    files.Remove(staging);
    std::error_code ec = files.HardLink(target, staging);
    if (IsMissing(ec)) return {};
    if (ec) {
        // No hard links here (or another refusal): copy the content, synced like any write.
        std::string content;
        ec = files.ReadFile(target, content, kMaxBackupCopyBytes);
        if (IsMissing(ec)) return {};
        if (!ec) ec = files.WriteFileSynced(staging, content);
    }
    if (ec) {
        files.Remove(staging);
        return ec;
    }
    staged = true;
    return {};
}

}  // namespace

std::string AtomicWriteResult::Describe() const {
    if (!error) return "ok";
    return fmt::format("{} {} failed: {}", step, path.string(), error.message());
}

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& target) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

AtomicWriteResult AtomicFile::Write(FileSystem& files, const std::filesystem::path& target,
                                    std::string_view data, const std::filesystem::path& backup) {
    AtomicWriteResult result;
    const std::filesystem::path tmp = TempPath(target);
    const std::filesystem::path staging = backup.empty() ? std::filesystem::path() : TempPath(backup);
    bool staged = false;
    const auto fail = [&](std::error_code ec, const char* step, const std::filesystem::path& path) {
        files.Remove(tmp);
        if (staged) files.Remove(staging);
        result.error = ec;
        result.step = step;
        result.path = path;
        return result;
    };

    if (auto ec = files.WriteFileSynced(tmp, data)) return fail(ec, "write", tmp);
    // The old content is staged under a second name and only becomes the backup after the new
    // content is in place, so a failure at any step leaves both the file and the backup as they were.
    if (!backup.empty()) result.backupError = StageBackup(files, target, staging, staged);
    if (auto ec = files.Rename(tmp, target)) return fail(ec, "rename", target);
    if (staged) {
        if (auto ec = files.Rename(staging, backup)) {
            result.backupError = ec;
            files.Remove(staging);
        }
    }
    PersistentStorage::Flush();
    const std::filesystem::path dir = target.parent_path();
    if (auto ec = files.SyncDirectory(dir)) {
        // The rename is done; only its durability is in doubt, so report without undoing it.
        result.error = ec;
        result.step = "sync directory";
        result.path = dir;
    }
    return result;
}

}  // namespace engine
