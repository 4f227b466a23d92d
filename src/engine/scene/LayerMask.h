#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The project's named layers (0..31) and bit masks over them.
struct LayerMask {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Wall = 8;
    static constexpr int GroundElement = 9;
    static constexpr int Floor = 10;
    static constexpr int Snake = 11;
    static constexpr int Effect = 12;
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;

    /// The layer's index, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or an empty text for an unnamed index.
    static std::string LayerToName(int layer);
    /// The mask with the bits of the named layers (unknown names are ignored).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

/// Tags the templates carry.
namespace Tags {
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Head = "Head";
inline constexpr std::string_view Body = "Body";
inline constexpr std::string_view Fence = "Fence";
inline constexpr std::string_view Stone = "Stone";
inline constexpr std::string_view Ground = "Ground";
}  // namespace Tags

}  // namespace engine
