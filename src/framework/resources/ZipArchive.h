#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace NorkCore {

/// A read-only zip archive on disk (libzip). The file stays open while the archive lives.
class ZipArchive {
public:
    /// Opens the archive; null with the reason in `error` when it cannot be opened.
    static std::unique_ptr<ZipArchive> Open(const std::string& path, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return _path; }
    /// Whether an entry of exactly this name exists.
    bool Contains(std::string_view name) const;
    /// The bytes of the named entry; nothing when it is missing or unreadable (reason in `error`).
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const;
    /// The entry called `asset`, else `asset` + ".json" (the first that exists), or nothing.
    std::optional<std::string> FindAssetEntry(std::string_view asset) const;

private:
    ZipArchive(zip* handle, std::string path) : _zip(handle), _path(std::move(path)) {}

    zip* _zip;
    std::string _path;
};

}  // namespace NorkCore
