#include "engine/assets/DataProblem.h"

#include <fmt/format.h>

namespace engine {

std::string DataProblem::Format(std::string_view file, int line, std::string_view message) {
    if (line > 0) return fmt::format("{}:{}: {}", file, line, message);
    return fmt::format("{}: {}", file, message);
}

}  // namespace engine
