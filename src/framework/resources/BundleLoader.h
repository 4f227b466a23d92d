#pragma once
#include <string>

#include "framework/resources/LoaderBase.h"

namespace NorkCore {

/// Loads a packed bundle with dependencies from a directory: the bundle's name is the
/// directory's last component, the manifest archive is the file "root" inside it and holds
/// "manifest.json" (`{"dependencies": {"<bundle>": ["<archive>", ...]}}`). The bundle archive
/// and its dependency archives are files of the same directory; the asset loaded is the template
/// named like the bundle. Results are cached per directory for the run (first load wins).
/// Synchronous: the callback runs before `Load()` returns.
class BundleLoader : public LoaderBase {
public:
    static constexpr const char* kManifestArchive = "root";
    static constexpr const char* kManifestEntry = "manifest.json";

    BundleLoader(std::string directory, Callback callback, ParamList params = {});

    void Load() override;

    const std::string& BundleName() const { return _bundleName; }
    const std::string& ManifestPath() const { return _manifestPath; }

private:
    std::string _bundleName;
    std::string _manifestPath;
};

}  // namespace NorkCore
