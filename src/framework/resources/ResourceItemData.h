#pragma once
#include <cstdint>
#include <string>

namespace NorkCore {

/// Where a resource entry lives.
enum class ResourceLocation : std::uint8_t {
    Resources = 0,  ///< engine resources, by resource path
    Block = 1,      ///< the packed archive "block_root"
    Remote = 2,     ///< a remote web server
    Project = 3,    ///< the project folder, as a template file
};

/// One resource entry: an id and where its resource lives.
struct ResourceItemData {
    int Id = 0;
    /// 0 engine resources, 1 packed block archive, 2 remote web server, 3 project folder.
    std::uint8_t Location = 0;
    /// Resource path, archive entry name, remote path or project path, by `Location`.
    std::string Path;
    /// Carried, not read.
    bool IsPreLoad = false;

    virtual ~ResourceItemData() = default;
};

}  // namespace NorkCore
