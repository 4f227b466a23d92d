#include "engine/assets/JsonErrorLocation.h"

#include <algorithm>

namespace engine {

JsonErrorLocation JsonErrorLocation::Of(const nlohmann::json::parse_error& error, std::string_view text) {
    const std::size_t at = error.byte == 0 ? 0 : std::min<std::size_t>(error.byte - 1, text.size());
    JsonErrorLocation where;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++where.line;
            lineStart = i + 1;
        }
    }
    where.column = static_cast<int>(at - lineStart) + 1;
    return where;
}

}  // namespace engine
