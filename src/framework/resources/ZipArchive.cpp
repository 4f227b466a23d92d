/*
 * Wraps a libzip handle for reading whole entries into memory. `Open()` returns an object only
 * when the archive really opened, and that object owns the handle until its destructor. Lookups go
 * by entry name, and `FindAssetEntry()` yields a name that can be passed on to `Read()`. Failures
 * come back as null or an empty optional, with a reason where the caller supplied an `error`
 * string.
 */
#include "framework/resources/ZipArchive.h"

#include <zip.h>

#include <filesystem>

namespace NorkCore {

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, std::string* error) {
    std::error_code ec;
    // The `error_code` form reports a failed check as false without throwing, and directories are
    // turned away too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "not a file: " + path;
        return nullptr;
    }
    int code = 0;
    zip_t* handle = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!handle) {
        if (error) {
            zip_error_t ze;
            // The error object exists only to turn the code into text, which is copied out before
            // the object is released.
            zip_error_init_with_code(&ze, code);
            *error = zip_error_strerror(&ze);
            zip_error_fini(&ze);
        }
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(handle, path));
}

ZipArchive::~ZipArchive() {
    // Discarding closes the archive without writing anything back, which suits one opened
    // read-only.
    if (_zip) zip_discard(_zip);
}

bool ZipArchive::Contains(std::string_view name) const {
    // libzip needs a null-terminated name, which a `string_view` does not promise, hence the copy.
    return zip_name_locate(_zip, std::string(name).c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(std::string_view name, std::string* error) const {
    const std::string entry(name);
    zip_int64_t index = zip_name_locate(_zip, entry.c_str(), 0);
    if (index < 0) {
        if (error) *error = "no entry " + entry + " in " + _path;
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer below is sized from this value, so an entry whose size is not known is refused.
    if (zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (error) *error = zip_strerror(_zip);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        if (error) *error = zip_strerror(_zip);
        return std::nullopt;
    }
    std::string data(static_cast<std::size_t>(st.size), '\0');
    // An empty entry skips the read and still succeeds, since 0 equals the size of the data.
    zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    const bool ok = read == static_cast<zip_int64_t>(data.size());
    // The text belongs to the open file, so it is copied before `zip_fclose()`.
    if (!ok && error) *error = zip_file_strerror(file);
    zip_fclose(file);
    if (!ok) return std::nullopt;
    return data;
}

std::optional<std::string> ZipArchive::FindAssetEntry(std::string_view asset) const {
    // Without this check an empty name would go on to match an entry called ".json".
    if (asset.empty()) return std::nullopt;
    // An exact name wins: "hero" is tried first, and "hero.json" only if that is absent.
    if (Contains(asset)) return std::string(asset);
    std::string withExt = std::string(asset) + ".json";
    if (Contains(withExt)) return withExt;
    return std::nullopt;
}

}  // namespace NorkCore
