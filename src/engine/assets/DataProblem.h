#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The one way a problem in a data file is written, by the table loader, the table checks, the
/// data validator and the game's own messages about data: "<file>:<line>: <message>", or
/// "<file>: <message>" when no line is concerned (line 0).
struct DataProblem {
    static std::string Format(std::string_view file, int line, std::string_view message);
    /// The place alone: "<file>:<line>", or "<file>" for line 0.
    static std::string Where(std::string_view file, int line);
};

}  // namespace engine
