#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "engine/assets/JsonErrorLocation.h"
#include "engine/assets/JsonSaxWalker.h"

namespace engine {
namespace {

// Stops at the first key that an enclosing object already has.
class RepeatFinder : public JsonSaxWalker {
public:
    std::optional<std::string> repeated;

    bool start_object(std::size_t) override {
        _keys.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (_keys.back().insert(k).second) return true;
        repeated = k;
        return false;
    }
    bool end_object() override {
        _keys.pop_back();
        return true;
    }

private:
    std::vector<std::set<std::string>> _keys;
};

}  // namespace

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

std::optional<std::string> JsonText::DuplicateKey(std::string_view text, std::string_view source) {
    RepeatFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    if (!finder.repeated) return std::nullopt;
    // The parser does not say where it stopped: the second time the key is written as a key is
    // where the repeat is (the first line that gives it when it is written differently, e.g. escaped).
    const std::string quoted = nlohmann::json(*finder.repeated).dump();
    std::size_t at = std::string_view::npos;
    int seen = 0;
    for (std::size_t from = 0; (from = text.find(quoted, from)) != std::string_view::npos;
         from += quoted.size()) {
        std::size_t after = from + quoted.size();
        while (after < text.size() &&
               (text[after] == ' ' || text[after] == '\t' || text[after] == '\n' || text[after] == '\r'))
            ++after;
        if (after < text.size() && text[after] == ':' && ++seen == 2) {
            at = from;
            break;
        }
    }
    if (at == std::string_view::npos)
        return fmt::format("{}: {} is given twice in one object", source, quoted);
    return fmt::format("{}:{}: {} is given twice in one object", source,
                       JsonErrorLocation::AtOffset(at + 1, text).line, quoted);
}

}  // namespace engine
