#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

/// Where in a text the JSON parser stopped, 1-based.
struct JsonErrorLocation {
    int line = 1;
    int column = 1;

    /// The parser's byte offset (one past the character it stopped at) turned into line and column.
    static JsonErrorLocation Of(const nlohmann::json::parse_error& error, std::string_view text);
    /// The same for any error of the library: a parse error carries its offset; an error without
    /// one (a number out of range) is found by a SAX pass over the text. Nothing when the text
    /// parses, i.e. the error came from reading the parsed value.
    static std::optional<JsonErrorLocation> Of(const nlohmann::json::exception& error, std::string_view text);
    /// The location of the byte offset `byte` as the parser reports it.
    static JsonErrorLocation AtOffset(std::size_t byte, std::string_view text);
};

}  // namespace engine
