#include "services/sdk/AdSdkSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/assets/JsonText.h"
#include "engine/core/Context.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/platform/RegularFile.h"

namespace {

/// Longest latency or video the settings take: ten minutes.
constexpr double kMaxSeconds = 600.0;
/// Settings files are a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Ties a setting's name to the member it fills and its allowed range, both ends included.
struct NumberRule {
    const char* name;
    double AdSdkSettings::*field;
    double min;
    double max;
};

// `Set` goes through this table, while `Keys` is a separate list; a new numeric setting needs a
// row in both. The video length is the only one whose minimum is above zero.
constexpr NumberRule kNumbers[] = {
    {"fillRate", &AdSdkSettings::fillRate, 0.0, 1.0},
    {"failureRate", &AdSdkSettings::failureRate, 0.0, 1.0},
    {"skipRate", &AdSdkSettings::skipRate, 0.0, 1.0},
    {"loadLatency", &AdSdkSettings::loadLatency, 0.0, kMaxSeconds},
    {"callbackDelay", &AdSdkSettings::callbackDelay, 0.0, kMaxSeconds},
    {"videoLength", &AdSdkSettings::videoLength, 0.1, kMaxSeconds},
};

struct FlagRule {
    const char* name;
    bool AdSdkSettings::*field;
};

constexpr FlagRule kFlags[] = {
    {"neverCallBack", &AdSdkSettings::neverCallBack},
    {"repeatCallBack", &AdSdkSettings::repeatCallBack},
};

bool ParseDecimal(std::string_view text, double& out) {
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

/// 1-based line of the first `"key"` in the text (1 when it is not found).
int LineOfKey(std::string_view text, std::string_view key) {
    const std::string quoted = fmt::format("\"{}\"", key);
    const auto at = text.find(quoted);
    if (at == std::string_view::npos) return 1;
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

/// A value or key as an error line quotes it: control characters shown as '?', long texts cut.
std::string Shown(std::string_view text) {
    constexpr std::size_t kMax = 40;
    std::string out(text.substr(0, kMax));
    for (char& c : out) {
        // The cast matters where `char` is signed: without it the bytes of UTF-8 letters would be
        // negative, count as below 0x20 and turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace

const std::vector<AdSdkSettings::Key>& AdSdkSettings::Keys() {
    static const std::vector<Key> keys = {
        {"fillRate", "--ad-fill-rate", "P", "Chance 0 to 1 that an ad load finds a video (default 1)"},
        {"failureRate", "--ad-failure-rate", "P", "Chance 0 to 1 that a shown video fails (default 0)"},
        {"skipRate", "--ad-skip-rate", "P", "Chance 0 to 1 that the viewer closes a video early (default 0)"},
        {"loadLatency", "--ad-load-latency", "S", "Seconds an ad load takes, 0 to 600 (default 1)"},
        {"callbackDelay", "--ad-callback-delay", "S",
         "Seconds from an ad event to its callback, 0 to 600 (default 0.1)"},
        {"videoLength", "--ad-video-length", "S", "Seconds a video plays, 0.1 to 600 (default 5)"},
        {"init4399Result", "--ad-4399-init", "TEXT",
         "What the 4399 bridge answers to its initialisation (default true)"},
        {"neverCallBack", "--ad-never-call-back", "true|false",
         "true: shown videos are never reported back (default false)"},
        {"repeatCallBack", "--ad-repeat-call-back", "true|false",
         "true: every shown video's end is reported twice (default false)"},
    };
    return keys;
}

std::optional<std::string> AdSdkSettings::Set(std::string_view name, std::string_view text) {
    for (const NumberRule& rule : kNumbers) {
        if (name != rule.name) continue;
        double value = 0;
        if (!ParseDecimal(text, value) || value < rule.min || value > rule.max)
            return fmt::format("{} must be a number from {} to {}, not '{}'", name, rule.min, rule.max,
                               Shown(text));
        this->*rule.field = value;
        return std::nullopt;
    }
    if (name == "init4399Result") {
        init4399Result = std::string(text);
        return std::nullopt;
    }
    for (const FlagRule& rule : kFlags) {
        if (name != rule.name) continue;
        if (text != "true" && text != "false")
            return fmt::format("{} must be true or false, not '{}'", name, Shown(text));
        this->*rule.field = text == "true";
        return std::nullopt;
    }
    return fmt::format("unknown setting '{}'", Shown(name));
}

std::optional<std::string> AdSdkSettings::LoadText(std::string_view text, std::string_view source) {
    std::string error;
    const auto parsed = engine::JsonText::Parse(text, source, &error);
    if (!parsed) return error;
    if (!parsed->is_object()) return fmt::format("{}:1: the ad settings must be one JSON object", source);
    // Starts from the present values, so keys the file leaves out stay as they are. Working on a
    // copy means an error at the third key also drops the first two.
    AdSdkSettings read = *this;
    for (const auto& [key, value] : parsed->items()) {
        std::string asText;
        if (value.is_string()) {
            asText = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Back to text, so that `Set` is the only place with rules: 0.5 and "0.5" are treated
            // alike, as are true and "true". Null, arrays and nested objects are refused below.
            asText = value.dump();
        } else {
            return fmt::format("{}:{}: {} must be a number, a string or true/false", source,
                               LineOfKey(text, key), Shown(key));
        }
        if (auto problem = read.Set(key, asText))
            return fmt::format("{}:{}: {}", source, LineOfKey(text, key), *problem);
    }
    *this = read;
    return std::nullopt;
}

std::optional<std::string> AdSdkSettings::LoadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string text;
    if (const std::error_code ec = engine::RegularFile::Read(file, text, kMaxFileBytes)) {
        // No file (or no data folder): the defaults.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return std::nullopt;
        if (ec == std::errc::file_too_large)
            return fmt::format("{}:1: larger than {} bytes; not an ad settings file", name, kMaxFileBytes);
        if (ec == engine::RegularFile::NotRegular()) return fmt::format("{}:1: not a regular file", name);
        return fmt::format("{}:1: cannot be read", name);
    }
    return LoadText(text, name);
}

AdSdkSettings& AdSdkSettings::Current() {
    return engine::Context::Current().Service<AdSdkSettings>();
}

bool AdSdkSettings::Roll(double chance) {
    // Chances of 0 and 1 are answered without drawing a number. With the default failure and skip
    // rates of 0, planning a video therefore leaves the seeded random sequence where it was.
    if (chance <= 0.0) return false;
    if (chance >= 1.0) return true;
    return engine::Random::value() < chance;
}
