#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

/// The display language and the string tables of static labels. The table is one JSON file
/// (`assets/Localization/Strings.json`) with every term in every language; see docs/input.md.
/// Changing the language raises `LanguageChanged`, and every `LocalizedText` re-renders at once.
class Localization {
public:
    /// The languages known before any table is loaded, and the default current one.
    static constexpr std::string_view kChinese = "Chinese";
    static constexpr std::string_view kEnglish = "English";

    Localization();

    /// The current context's localization.
    static Localization& Instance();

    /// Loads a string table file, replacing the loaded one only when the whole file is sound;
    /// on failure `error` is one line naming the file (and line) and nothing changes.
    bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    /// Loads a table from text; `source` names it in errors.
    bool LoadText(std::string_view json, std::string_view source, std::string* error = nullptr);

    /// "Chinese" or "English" (the languages of the loaded table).
    const std::string& CurrentLanguage() const { return _current; }
    /// Switches the language; an unknown one is refused with a warning and changes nothing.
    /// Raises `LanguageChanged` when the language really changes.
    bool SetCurrentLanguage(std::string_view language);
    bool HasLanguage(std::string_view language) const;
    const std::vector<std::string>& Languages() const { return _languages; }

    /// The term's text in the current language; a missing term gives the term itself (and one
    /// warning per term), so a label never goes blank.
    std::string Get(std::string_view term) const;
    /// The term's text in `language`, or null.
    const std::string* Find(std::string_view term, std::string_view language) const;
    bool HasTerm(std::string_view term) const { return _terms.find(term) != _terms.end(); }
    std::size_t TermCount() const { return _terms.size(); }
    /// Every text of every language (for building a font atlas of the glyphs in use).
    void ForEachText(const std::function<void(const std::string&)>& fn) const;

    /// Raised with the new language after it changed.
    Event<const std::string&> LanguageChanged;

private:
    std::vector<std::string> _languages;
    std::string _current;
    // term -> language -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _terms;
    mutable std::set<std::string, std::less<>> _warnedMissing;
};

}  // namespace engine
