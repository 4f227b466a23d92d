/*
 * Builds the place prefix and the full text of data messages; zero or negative lines leave the
 * number out.
 */
#include "engine/assets/DataProblem.h"

#include <fmt/format.h>

namespace engine {

std::string DataProblem::Format(std::string_view file, int line, std::string_view message) {
    return fmt::format("{}: {}", Where(file, line), message);
}

std::string DataProblem::Where(std::string_view file, int line) {
    return line > 0 ? fmt::format("{}:{}", file, line) : std::string(file);
}

}  // namespace engine
