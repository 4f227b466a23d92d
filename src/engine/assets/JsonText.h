#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The one way the game's JSON readers (templates, levels, configuration records, string tables,
/// materials) parse a whole file and word what went wrong: any error of the JSON library, a
/// syntax error or a number out of range alike, becomes one line naming the file, the line and the
/// column.
class JsonText {
public:
    /// Parses `text`; on any JSON error returns nothing and sets `error` to `Describe`'s line.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source,
                                               std::string* error = nullptr);
    /// "<source>:<line>:<column>: broken JSON: <reason>"; without the position when the text parses
    /// (the error came from reading the value).
    static std::string Describe(const nlohmann::json::exception& error, std::string_view text,
                                std::string_view source);
    /// The library's message without its "[json.exception...]" prefix and its own position.
    static std::string Reason(const nlohmann::json::exception& error);
    /// "<source>:<line>: \"<key>\" is given twice in one object" for the first key that repeats
    /// within an object of a text that parses (the library keeps only the last of the two), or
    /// nothing. Readers whose objects are tables of names call it so that no entry is lost unseen.
    static std::optional<std::string> DuplicateKey(std::string_view text, std::string_view source);
};

}  // namespace engine
