/*
 * Turns a JSON library error into a 1-based line and column: the offset comes from the error
 * itself or from a second SAX pass over the text, and both routes end in `AtOffset`.
 */
#include "engine/assets/JsonErrorLocation.h"

#include <algorithm>

#include "engine/assets/JsonSaxWalker.h"

namespace engine {
namespace {

// Accepts every event and remembers where the parser gave up.
class StopFinder : public JsonSaxWalker {
public:
    std::optional<std::size_t> stoppedAt;

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception&) override {
        // The position is past the token (the number that overflowed): point at its start.
        stoppedAt = position >= token.size() ? position - token.size() + 1 : position;
        return false;
    }
};

}  // namespace

JsonErrorLocation JsonErrorLocation::AtOffset(std::size_t byte, std::string_view text) {
    // Offsets 0 and 1 both mean the first character; the clamp keeps the scan within the text when
    // the parser stopped past its end.
    const std::size_t at = byte == 0 ? 0 : std::min<std::size_t>(byte - 1, text.size());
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

JsonErrorLocation JsonErrorLocation::Of(const nlohmann::json::parse_error& error, std::string_view text) {
    return AtOffset(error.byte, text);
}

std::optional<JsonErrorLocation> JsonErrorLocation::Of(const nlohmann::json::exception& error,
                                                       std::string_view text) {
    // The cast pointer selects the `parse_error` overload, so this does not recurse.
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) return Of(*parse, text);
    StopFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    if (!finder.stoppedAt) return std::nullopt;
    return AtOffset(*finder.stoppedAt, text);
}

}  // namespace engine
