#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

/// Where in a text the JSON parser stopped, 1-based.
struct JsonErrorLocation {
    int line = 1;
    int column = 1;

    /// The parser's byte offset (one past the character it stopped at) turned into line and column.
    static JsonErrorLocation Of(const nlohmann::json::parse_error& error, std::string_view text);
};

}  // namespace engine
