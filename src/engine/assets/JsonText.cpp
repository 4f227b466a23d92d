#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include "engine/assets/JsonErrorLocation.h"

namespace engine {

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view source,
                                              std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = Describe(e, text, source);
        return std::nullopt;
    }
}

std::string JsonText::Describe(const nlohmann::json::exception& error, std::string_view text,
                               std::string_view source) {
    if (auto where = JsonErrorLocation::Of(error, text)) {
        return fmt::format("{}:{}:{}: broken JSON: {}", source, where->line, where->column, Reason(error));
    }
    return fmt::format("{}: broken JSON: {}", source, Reason(error));
}

// "[json.exception.parse_error.101] parse error at line 2, column 3: syntax error while parsing ..."
// -> "syntax error while parsing ..."
std::string JsonText::Reason(const nlohmann::json::exception& error) {
    std::string_view w(error.what());
    if (auto bracket = w.find("] "); bracket != std::string_view::npos) w.remove_prefix(bracket + 2);
    if (w.rfind("parse error", 0) == 0) {
        if (auto colon = w.find(": "); colon != std::string_view::npos) w.remove_prefix(colon + 2);
    }
    return std::string(w);
}

}  // namespace engine
