/*
 * Gives a test its own directory for as long as the object lives. The constructor creates it under
 * the system's temporary path, the file helpers resolve names against that one stored path, and
 * the destructor deletes the whole tree, so paths handed out must not be used afterwards.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// A fresh private directory for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ls-profile-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer it is given, so it needs a
        // writable string.
        _path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same directory a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    /// The whole content of a file in the directory; empty when it does not exist.
    std::string Read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << content;
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(_path / name); }
    /// Names of entries starting with `prefix`.
    std::vector<std::string> Names(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_path)) {
            const std::string n = e.path().filename().string();
            // Searching backwards from position 0 can only match at the start. An empty prefix
            // matches every entry, and the order is whatever the directory iterator gives.
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        return names;
    }

private:
    std::filesystem::path _path;
};
