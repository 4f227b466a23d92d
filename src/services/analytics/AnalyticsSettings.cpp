/*
 * Finds the analytics app key, first in an override file in the data directory, then in the
 * shipped resource. `Load` drives this order, and both texts go through `ReadKey`, which parses
 * them, checks the key's form and describes a failure in one line. Only `Load` logs; the other
 * functions hand the problem back. Its caller must be ready for an empty key.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <algorithm>

#include "engine/assets/DataProblem.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/PosixFileSystem.h"

namespace {

constexpr std::string_view kKeyName = "\"appKey\"";
constexpr std::size_t kAppKeyLength = 32;

// The line of the key's name in the text (1 when it is not there), for messages about its value.
int KeyLine(std::string_view text) {
    const std::size_t at = text.find(kKeyName);
    if (at == std::string_view::npos) return 1;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

bool AnalyticsSettings::IsAppKey(std::string_view key) {
    // The length and each character must fit; a lower-case "a" is refused, not converted.
    return key.size() == kAppKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::optional<std::string> AnalyticsSettings::ReadKey(std::string_view text, std::string_view source,
                                                      std::string* problem) {
    auto fail = [&](int line, std::string_view why) -> std::optional<std::string> {
        // `problem` may be null when the caller only wants to know whether there is a key.
        if (problem) *problem = engine::DataProblem::Format(source, line, why);
        return std::nullopt;
    };
    std::string parseError;
    auto json = engine::JsonText::Parse(text, source, &parseError);
    if (!json) {
        // The parser quotes what it last read, which may be the key itself.
        if (auto quote = parseError.find("; last read"); quote != std::string::npos) parseError.resize(quote);
        if (problem) *problem = parseError;
        return std::nullopt;
    }
    if (!json->is_object()) return fail(1, "the settings must be a JSON object");
    auto it = json->find("appKey");
    if (it == json->end()) return fail(1, "\"appKey\" is missing");
    // The value is not quoted back: a key is a secret even when it is malformed.
    if (!it->is_string() || !IsAppKey(it->get_ref<const std::string&>()))
        return fail(KeyLine(text), "\"appKey\" must be 32 upper-case hexadecimal digits (0-9, A-F)");
    return it->get<std::string>();
}

std::optional<std::string> AnalyticsSettings::ShippedKey(std::string* problem) {
    const std::string source = std::string(kResource) + ".json";
    auto text = engine::Resources::LoadText(source);
    if (!text) {
        if (problem) *problem = engine::DataProblem::Format(source, 0, "the analytics settings are missing");
        return std::nullopt;
    }
    return ReadKey(*text, source, problem);
}

std::string AnalyticsSettings::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kOverrideFile;
    std::string text;
    // An empty error code means that the file was read; the size limit goes along with the call.
    const std::error_code read = engine::PosixFileSystem::Shared()->ReadFile(file, text, kMaxOverrideBytes);
    if (!read) {
        std::string problem;
        if (auto key = ReadKey(text, file.string(), &problem)) return *key;
        // A bad override does not end the search: control goes on to the shipped key below.
        engine::Log::Warning("{}; the shipped app key is used", problem);
    } else if (read != std::errc::no_such_file_or_directory) {
        // Having no override file is an ordinary case and stays silent; other read errors are
        // logged before the shipped key is tried.
        engine::Log::Warning("{}: {}; the shipped app key is used", file.string(), read.message());
    }
    std::string problem;
    if (auto key = ShippedKey(&problem)) return *key;
    engine::Log::Warning("{}; analytics runs without an app key", problem);
    return {};
}
