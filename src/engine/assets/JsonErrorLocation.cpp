#include "engine/assets/JsonErrorLocation.h"

#include <algorithm>

namespace engine {
namespace {

// Accepts every event and remembers where the parser gave up.
class StopFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<std::size_t> stoppedAt;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception&) override {
        // The position is past the token (the number that overflowed): point at its start.
        stoppedAt = position >= token.size() ? position - token.size() + 1 : position;
        return false;
    }
};

}  // namespace

JsonErrorLocation JsonErrorLocation::AtOffset(std::size_t byte, std::string_view text) {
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
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) return Of(*parse, text);
    StopFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    if (!finder.stoppedAt) return std::nullopt;
    return AtOffset(*finder.stoppedAt, text);
}

}  // namespace engine
