#pragma once
#include <string>

namespace engine {

/// What the game may say about the machine it runs on. Only what identifies a kind of machine is
/// given, never what could identify its owner (no host name, user name or hardware serial).
class DeviceInfo {
public:
    /// The operating system and processor ("Linux x86_64"), from uname; "desktop" when unknown.
    static std::string Model();
    /// The device's name as shown to the player's analytics: always "desktop", since a desktop's
    /// own name (its host name) often carries its owner's name.
    static std::string Name();
};

}  // namespace engine
