#include "engine/localization/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// Lets a caller report and return false in one statement; error may be null when the caller does
// not want the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// Two languages but no terms: until a table is loaded the language can be switched, and Get
// returns the terms themselves.
Localization::Localization() : _languages{std::string(kChinese), std::string(kEnglish)}, _current(kChinese) {}

Localization& Localization::Instance() {
    return Context::Current().Service<Localization>();
}

bool Localization::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string text;
    if (const std::error_code ec = RegularFile::Read(file, text)) {
        return Fail(error, fmt::format("{}: cannot open the string table ({})", file.string(),
                                       RegularFile::Describe(ec)));
    }
    return LoadText(text, file.string(), error);
}

bool Localization::LoadText(std::string_view json, std::string_view source, std::string* error) {
    std::string why;
    std::optional<nlohmann::json> parsed = JsonText::Parse(json, source, &why);
    if (!parsed) return Fail(error, why);
    // A parsed JSON object holds one value per key, so a repeated key can be found only in the raw
    // text.
    if (auto repeated = JsonText::DuplicateKey(json, source)) return Fail(error, *repeated);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object())
        return Fail(error, fmt::format("{}: the string table must be a JSON object", source));
    const auto langs = doc.find("languages");
    if (langs == doc.end() || !langs->is_array() || langs->empty()) {
        return Fail(error, fmt::format("{}: \"languages\" must be a non-empty list of names", source));
    }
    std::vector<std::string> languages;
    for (const auto& l : *langs) {
        if (!l.is_string() || l.get<std::string>().empty()) {
            return Fail(error, fmt::format("{}: every entry of \"languages\" must be a name", source));
        }
        const std::string name = l.get<std::string>();
        if (std::find(languages.begin(), languages.end(), name) != languages.end()) {
            return Fail(error, fmt::format("{}: language \"{}\" is listed twice", source, name));
        }
        languages.push_back(name);
    }
    const auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        return Fail(error, fmt::format("{}: \"terms\" must be an object of term -> texts", source));
    }
    // Built beside the live table, so the failure returns in the loop below leave _terms
    // untouched.
    decltype(_terms) table;
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_object()) {
            return Fail(error, fmt::format("{}: term \"{}\" must map languages to texts", source, term));
        }
        auto& row = table[term];
        for (const auto& lang : languages) {
            const auto it = texts.find(lang);
            // The text must be present and a string, but an empty string passes.
            if (it == texts.end() || !it->is_string()) {
                return Fail(error, fmt::format("{}: term \"{}\" has no {} text", source, term, lang));
            }
            row[lang] = it->get<std::string>();
        }
        // The reverse check: with the loop above, it makes each row hold exactly the listed
        // languages. If only Chinese and English are listed, an extra French text is refused.
        for (const auto& [lang, _] : texts.items()) {
            if (std::find(languages.begin(), languages.end(), lang) == languages.end()) {
                return Fail(error, fmt::format("{}: term \"{}\" has a text in unlisted language \"{}\"",
                                               source, term, lang));
            }
        }
    }

    // Nothing can be refused from here on. The set of warned terms is emptied because it belongs
    // to the old table; a term still missing from the new one warns once more.
    _terms = std::move(table);
    _languages = std::move(languages);
    _warnedMissing.clear();
    // The chosen language survives a reload if the new table lists it. Otherwise the first listed
    // one takes over, which exists because an empty list was refused above.
    if (!HasLanguage(_current)) _current = _languages.front();
    // Labels made before the table was loaded show their terms: render them all again.
    LanguageChanged.Invoke(_current);
    return true;
}

bool Localization::HasLanguage(std::string_view language) const {
    return std::find(_languages.begin(), _languages.end(), language) != _languages.end();
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        Log::Warning("unknown language \"{}\"; keeping \"{}\"", language, _current);
        return false;
    }
    // Choosing the language already in use counts as success but raises no event, which spares the
    // listeners a needless render.
    if (_current == language) return true;
    _current = std::string(language);
    LanguageChanged.Invoke(_current);
    return true;
}

// The pointer leads into _terms, so it must not be kept across a successful load, which replaces
// the table.
const std::string* Localization::Find(std::string_view term, std::string_view language) const {
    const auto row = _terms.find(term);
    if (row == _terms.end()) return nullptr;
    const auto text = row->second.find(language);
    return text == row->second.end() ? nullptr : &text->second;
}

std::string Localization::Get(std::string_view term) const {
    if (const std::string* text = Find(term, _current)) return *text;
    // insert reports true only the first time a term is added, which limits the warning to one per
    // term even if a label asks repeatedly.
    if (_warnedMissing.insert(std::string(term)).second) {
        Log::Warning("no localized text for term \"{}\"", term);
    }
    return std::string(term);
}

// Texts come in order of term, then language, and equal texts are passed repeatedly. The callback
// must not load a table, since that would replace the maps being walked.
void Localization::ForEachText(const std::function<void(const std::string&)>& fn) const {
    for (const auto& [term, row] : _terms) {
        for (const auto& [lang, text] : row) fn(text);
    }
}

}  // namespace engine
