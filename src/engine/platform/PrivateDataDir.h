#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// The game's private persistent-data directory: `--data-dir` when given, else the user's XDG
/// data directory joined with the game's folder.
class PrivateDataDir {
public:
    /// The folder under the XDG data home.
    static constexpr std::string_view kAppFolder = "loopsnake";

    /// $XDG_DATA_HOME/loopsnake when that is an absolute path, else $HOME/.local/share/loopsnake.
    static std::filesystem::path Default();
    /// `overrideDir` (the command line's --data-dir) when not empty, else Default().
    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir);
};

}  // namespace engine
