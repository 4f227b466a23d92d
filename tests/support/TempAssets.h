#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"

/// A private assets root for one test, filled with files the test writes (broken or hostile
/// input that must not sit in the shipped assets). While it lives it is the resources root; the
/// previous root comes back afterwards.
class TempAssets {
public:
    TempAssets() : _previous(engine::Resources::Root()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ls-assets-test-XXXXXX").string();
        _base = ::mkdtemp(tmpl.data());
        _root = _base / "assets";
        std::filesystem::create_directories(_root);
        engine::Resources::SetRoot(_root);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_base, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    /// A folder beside the root (outside it), for escape attempts.
    std::filesystem::path Outside() const { return _base; }

    /// Writes `content` to `relative` under the root (folders made as needed); returns the path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }

private:
    std::filesystem::path _previous;
    std::filesystem::path _base;
    std::filesystem::path _root;
};
