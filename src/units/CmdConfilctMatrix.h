#pragma once
#include <string_view>

namespace GS2 {

/// Which commands may not run together, by registered type name.
class CmdConfilctMatrix {
public:
    /// Non-zero when a running `runCmdName` conflicts with a starting `readyCmdName`. Every pair
    /// conflicts, so a unit runs one command at a time.
    static int GetRelation(std::string_view runCmdName, std::string_view readyCmdName);
};

}  // namespace GS2
