#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestContext.h"

namespace testsupport {

/// Copies the shipped assets to `folder`/assets with level 1's first thunder warning brought
/// forward from 40 s to 2 s, so a short run sees the whole cycle; returns the copy's root, or an
/// empty path when level 1 no longer carries the thunder entry this edits.
inline std::filesystem::path EarlyThunderAssets(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path assets = folder / "assets";
    fs::copy(TestContext::AssetsDir(), assets, fs::copy_options::recursive);
    const fs::path level = assets / "Levels" / "1.json";
    std::stringstream text;
    text << std::ifstream(level).rdbuf();
    std::string json = text.str();
    const std::string from = "\"ThunderData\": {\"StartTime\": 40,";
    const auto at = json.find(from);
    if (at == std::string::npos) return {};
    json.replace(at, from.size(), "\"ThunderData\": {\"StartTime\": 2,");
    std::ofstream(level, std::ios::trunc) << json;
    return assets;
}

}  // namespace testsupport
