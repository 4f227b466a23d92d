#pragma once
#include <string>
#include <variant>

#include "GameOptions.h"

namespace loopsnake {

/// The outcome of parsing the command line: options to run with, or an exit with text to print.
struct CommandLineExit {
    int code = 0;
    std::string text;  ///< printed to stdout for code 0 (help, version), stderr otherwise
};

/// Parses argv; never throws.
std::variant<GameOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv);

}  // namespace loopsnake
