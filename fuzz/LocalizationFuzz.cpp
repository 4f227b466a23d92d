// Feeds arbitrary text to the string-table reader: it loads a whole table or refuses with one
// line naming the file and keeps the table it had; a loaded table answers every look-up.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::Check;
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Localization strings;
    const std::size_t termsBefore = strings.TermCount();
    std::string error;
    if (!strings.LoadText(text, "Strings.json", &error)) {
        Check(fuzzing::IsOneLineNaming(error, "Strings.json"), "an error is one line naming the file");
        Check(strings.TermCount() == termsBefore, "a refused table changes nothing");
        return 0;
    }
    for (const std::string& language : strings.Languages()) {
        Check(strings.SetCurrentLanguage(language), "every language of the table can be chosen");
        strings.ForEachText([](const std::string&) {});
    }
    if (!strings.HasTerm("no such term"))
        Check(strings.Get("no such term") == "no such term", "a missing term shows the term itself");
    return 0;
}
