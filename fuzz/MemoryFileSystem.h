/*
 * Stands in for the disk with one map from path text to file content, which the file operations
 * read and change. A path is looked up exactly as spelled, so two spellings of one place are two
 * files. Failures come back as error codes, and directories are not modelled.
 */
#pragma once
#include <map>
#include <string>
#include <system_error>

#include "engine/platform/FileSystem.h"

/// Files in memory, so a fuzz run touches no disk.
class MemoryFileSystem final : public engine::FileSystem {
public:
    std::map<std::string, std::string> files;

    // A file of exactly maxBytes still loads; on either error out is left untouched.
    std::error_code ReadFile(const Path& p, std::string& out, std::size_t maxBytes) override {
        const auto it = files.find(p.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (it->second.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
        out = it->second;
        return {};
    }
    std::error_code WriteFileSynced(const Path& p, std::string_view data) override {
        files[p.string()] = std::string(data);
        return {};
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        const auto it = files.find(from.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        // Taking the content out and erasing first lets a rename onto the same path keep its file;
        // an existing target is replaced.
        std::string content = std::move(it->second);
        files.erase(it);
        files[to.string()] = std::move(content);
        return {};
    }
    std::error_code HardLink(const Path& existing, const Path& link) override {
        const auto it = files.find(existing.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (files.count(link.string())) return std::make_error_code(std::errc::file_exists);
        // The link gets its own copy, so a later write under one name does not show under the
        // other.
        files[link.string()] = it->second;
        return {};
    }
    std::error_code Remove(const Path& p) override {
        return files.erase(p.string()) ? std::error_code()
                                       : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    std::error_code SyncDirectory(const Path&) override { return {}; }
    std::error_code CreateDirectories(const Path&) override { return {}; }
    bool Exists(const Path& p) override { return files.count(p.string()) != 0; }
};
