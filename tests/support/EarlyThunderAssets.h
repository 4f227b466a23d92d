#pragma once
#include <filesystem>

#include "support/EditedAssets.h"

namespace testsupport {

/// Copies the shipped assets to `folder`/assets with level 1's first thunder warning brought
/// forward from 40 s to 2 s, so a short run sees the whole cycle; returns the copy's root, or an
/// empty path when level 1 no longer carries the thunder entry this edits.
inline std::filesystem::path EarlyThunderAssets(const std::filesystem::path& folder) {
    return EditedAssets(folder, "Levels/1.json", "\"ThunderData\": {\"StartTime\": 40,",
                        "\"ThunderData\": {\"StartTime\": 2,");
}

}  // namespace testsupport
