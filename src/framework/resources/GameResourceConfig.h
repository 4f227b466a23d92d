#pragma once
#include <map>
#include <string>
#include <string_view>

#include "framework/resources/ObjectResourceItemData.h"
#include "framework/resources/UIResourceItemData.h"

namespace NorkCore {

/// The resource part of the application configuration.
struct GameResourceConfig {
    std::string ResourceRemoteAddress;
    /// Carried, not read.
    std::string StorageRootPath;
    std::string PackageRootPath;
    /// Carried, not read.
    std::string ImageRootPath;
    std::string AudioRootPath;
    std::map<int, UIResourceItemData> UiResourceData;
    std::map<int, ObjectResourceItemData> ObjectResourceData;

    /// The remote address and the path joined with one '/'.
    std::string GetRemotePath(std::string_view path) const;
    /// The package root and the path joined with one '/'.
    std::string GetPackagePath(std::string_view path) const;

    /// Joins two path parts with exactly one '/' between them; the second part stays below the
    /// first (leading separators are dropped), an empty part yields the other.
    static std::string JoinPath(std::string_view root, std::string_view path);
};

}  // namespace NorkCore
