/*
 * Builds remote and package paths by putting a configured root in front of a relative path, with
 * `JoinPath()` settling the separators.
 */
#include "framework/resources/GameResourceConfig.h"

namespace NorkCore {

std::string GameResourceConfig::JoinPath(std::string_view root, std::string_view path) {
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) path.remove_prefix(1);
    if (root.empty()) return std::string(path);
    if (path.empty()) return std::string(root);
    std::string out(root);
    // "data/" with "/ui/a" gives "data/ui/a", and "data" with "ui/a" gives the same.
    if (out.back() != '/' && out.back() != '\\') out.push_back('/');
    out.append(path);
    return out;
}

std::string GameResourceConfig::GetRemotePath(std::string_view path) const {
    return JoinPath(ResourceRemoteAddress, path);
}

std::string GameResourceConfig::GetPackagePath(std::string_view path) const {
    return JoinPath(PackageRootPath, path);
}

}  // namespace NorkCore
