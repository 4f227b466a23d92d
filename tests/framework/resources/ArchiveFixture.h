/*
 * Makes a uniquely named directory under the system temp path and fills it with zip archives or
 * plain files, so that loaders can be run against real files. The directory lives as long as the
 * object: the constructor creates it and the destructor deletes it with everything inside. Both
 * writers take a path relative to that directory, create missing parent folders and return the
 * full path.
 */
#pragma once
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

/// A temporary folder for archive tests, with a writer of zip files.
class ArchiveFolder {
public:
    ArchiveFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer.
        std::string tmpl = (std::filesystem::temp_directory_path() / "ls-fwres-XXXXXX").string();
        _path = ::mkdtemp(tmpl.data());
    }
    ~ArchiveFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ArchiveFolder(const ArchiveFolder&) = delete;
    ArchiveFolder& operator=(const ArchiveFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }

    /// Writes a zip at `relative` holding the given entries (name -> content).
    std::filesystem::path Zip(const std::string& relative,
                              const std::map<std::string, std::string>& entries) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        int err = 0;
        // ZIP_TRUNCATE discards whatever the file held before, even content that is not a zip.
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!z) return {};
        for (const auto& [name, content] : entries) {
            // The last argument of zip_source_buffer gives this copy to libzip, which reads it in
            // zip_close and then frees it.
            void* copy = std::malloc(content.size() + 1);
            std::memcpy(copy, content.data(), content.size());
            zip_source_t* src = zip_source_buffer(z, copy, content.size(), 1);
            zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        }
        zip_close(z);
        return file;
    }
    /// Writes a plain file.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path _path;
};
