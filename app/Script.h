#pragma once
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace loopsnake {

/// One timed action of a headless script.
struct ScriptAction {
    double time = 0.0;  ///< seconds since start (real time)
    std::string action;
    std::vector<std::string> args;
    int line = 0;
};

/// A parsed script, actions in time order (lines with equal times keep their order).
struct Script {
    std::string file;
    std::vector<ScriptAction> actions;
};

/// The largest script file read: a script of a long run is well under a megabyte.
inline constexpr std::size_t kMaxScriptBytes = 4u << 20;
/// The longest line a script may hold.
inline constexpr std::size_t kMaxScriptLineBytes = 1024;

/// Reads and checks a script file: `<seconds> <action> [args]` a line, '#' comments and blank lines
/// allowed, a leading UTF-8 byte-order mark skipped. Only a regular file of at most kMaxScriptBytes
/// is read. Returns the script or a one-line error naming the file and line.
std::variant<Script, std::string> LoadScript(const std::string& path);
/// The same over text already read (tests).
std::variant<Script, std::string> ParseScript(const std::string& text, const std::string& file);

}  // namespace loopsnake
