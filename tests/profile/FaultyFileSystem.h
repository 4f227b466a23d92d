#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/PosixFileSystem.h"

/// The real file system with one operation made to fail, as a full disk, a failing device or a
/// read-only directory would. A failing write first leaves half of its data behind, as a real
/// short write does.
class FaultyFileSystem final : public engine::FileSystem {
public:
    enum class Op { None, Write, Rename, Link, SyncDir, Read };

    /// Makes `op` fail from now on; with `onlyName`, only where the file it writes has that name.
    void Fail(Op op, std::errc error, std::string onlyName = {}) {
        _op = op;
        _error = std::make_error_code(error);
        _onlyName = std::move(onlyName);
    }
    void Heal() { _op = Op::None; }
    int failures = 0;
    /// File names that a rename completed onto, in order.
    std::vector<std::string> renamedTo;
    int Renames(const std::string& name) const {
        return static_cast<int>(std::count(renamedTo.begin(), renamedTo.end(), name));
    }

    std::error_code ReadFile(const Path& p, std::string& out, std::size_t maxBytes) override {
        if (Hits(Op::Read, p)) return Failed();
        return _real.ReadFile(p, out, maxBytes);
    }
    std::error_code WriteFileSynced(const Path& p, std::string_view data) override {
        if (Hits(Op::Write, p)) {
            if (_error != std::errc::read_only_file_system && _error != std::errc::permission_denied) {
                _real.WriteFileSynced(p, data.substr(0, data.size() / 2));
            }
            return Failed();
        }
        return _real.WriteFileSynced(p, data);
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        if (Hits(Op::Rename, to)) return Failed();
        const std::error_code ec = _real.Rename(from, to);
        if (!ec) renamedTo.push_back(to.filename().string());
        return ec;
    }
    std::error_code HardLink(const Path& existing, const Path& link) override {
        if (Hits(Op::Link, link)) return Failed();
        return _real.HardLink(existing, link);
    }
    std::error_code Remove(const Path& p) override { return _real.Remove(p); }
    std::error_code SyncDirectory(const Path& dir) override {
        if (Hits(Op::SyncDir, dir)) return Failed();
        return _real.SyncDirectory(dir);
    }
    std::error_code CreateDirectories(const Path& dir) override { return _real.CreateDirectories(dir); }
    bool Exists(const Path& p) override { return _real.Exists(p); }

private:
    bool Hits(Op op, const Path& p) const {
        return _op == op && (_onlyName.empty() || p.filename() == _onlyName);
    }
    std::error_code Failed() {
        ++failures;
        return _error;
    }

    engine::PosixFileSystem _real;
    Op _op = Op::None;
    std::error_code _error;
    std::string _onlyName;
};
