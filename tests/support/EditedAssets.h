#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/TestContext.h"

namespace testsupport {

/// Copies the shipped assets to `folder`/assets with the file `relative` rewritten by `edit`
/// (which gets the shipped text); returns the copy's root.
inline std::filesystem::path EditedAssets(const std::filesystem::path& folder, const std::string& relative,
                                          const std::function<std::string(std::string)>& edit) {
    namespace fs = std::filesystem;
    const fs::path assets = folder / "assets";
    fs::copy(TestContext::AssetsDir(), assets, fs::copy_options::recursive);
    const fs::path file = assets / relative;
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    const std::string edited = edit(text.str());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << edited;
    return assets;
}

/// Copies the shipped assets to `folder`/assets with the first `from` in the file `relative`
/// replaced by `to`; returns the copy's root, or an empty path when the file no longer holds
/// `from` (the shipped data changed under the test).
inline std::filesystem::path EditedAssets(const std::filesystem::path& folder, const std::string& relative,
                                          const std::string& from, const std::string& to) {
    bool found = false;
    auto assets = EditedAssets(folder, relative, [&](std::string content) {
        const auto at = content.find(from);
        if (at == std::string::npos) return content;
        found = true;
        return content.replace(at, from.size(), to);
    });
    return found ? assets : std::filesystem::path();
}

}  // namespace testsupport
