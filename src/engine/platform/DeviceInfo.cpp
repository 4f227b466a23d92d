/*
 * Describes the machine from uname's system and processor fields, with a fixed word as fallback.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

namespace engine {

namespace {
constexpr const char* kDesktop = "desktop";
}

std::string DeviceInfo::Model() {
    struct utsname u {};
    if (::uname(&u) != 0 || u.sysname[0] == '\0') return kDesktop;
    std::string model = u.sysname;
    // Without a processor name, the system name stands alone.
    if (u.machine[0] != '\0') model += std::string(" ") + u.machine;
    return model;
}

std::string DeviceInfo::Name() {
    return kDesktop;
}

}  // namespace engine
