#include "profile/PlayerDataJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/platform/TimeText.h"

namespace {

// Upper end of the accepted signDay range: a stored 8 is read as 7, with a warning.
constexpr int kMaxSignDay = 7;
// Diamond videos allowed per calendar day; a larger stored count would hand out extra videos.
constexpr int kMaxAdsCount = 2;

// Lists every field with its key and accepted range, in file order; one list serves writing and
// reading so the two cannot drift apart.
template <typename Data, typename Visitor>
void VisitFields(Data& d, const ProfileLimits& l, Visitor&& v) {
    v.Int("Level", d.Level, INT_MIN, INT_MAX);
    v.Int("Coin", d.Coin, 0, INT_MAX);
    v.Int("Diamond", d.Diamond, 0, INT_MAX);
    v.Int("GameLevel", d.GameLevel, 1, std::max(1, l.maxLevel));
    v.Int("GrandProgress", d.GrandProgress, 0, 100);
    v.Int("Vigor", d.Vigor, 0, std::max(0, l.vigorNumMax));
    v.Int("ap", d.ap, 1, std::max(1, l.SkillCap(Skill::ap)));
    v.Int("dailymoney", d.dailymoney, 1, std::max(1, l.SkillCap(Skill::dailymoney)));
    v.Int("hp", d.hp, 1, std::max(1, l.SkillCap(Skill::hp)));
    v.Int("moneymultiply", d.moneymultiply, INT_MIN, INT_MAX);
    v.Int("rangevalue", d.rangevalue, 1, std::max(1, l.SkillCap(Skill::rangevalue)));
    v.Int("speed", d.speed, 1, std::max(1, l.SkillCap(Skill::speed)));
    v.Int("tailspeed", d.tailspeed, 1, std::max(1, l.SkillCap(Skill::tailspeed)));
    v.Time("dailymoneyLastTime", d.dailymoneyLastTime);
    v.Time("vigorLastTime", d.vigorLastTime);
    v.Int("IsGetVigorLevel", d.IsGetVigorLevel, -1, INT_MAX);
    v.Language("language", d.language);
    v.Int("signDay", d.signDay, 0, kMaxSignDay);
    v.Time("lastSignDay", d.lastSignDay);
    v.Flag("isNewPlay", d.isNewPlay);
    v.Flag("isNewAttack", d.isNewAttack);
    v.Flag("isNewSkill", d.isNewSkill);
    v.Flag("isFirstLogin", d.isFirstLogin);
    v.Time("UIGetCoinsLastAdsTime", d.UIGetCoinsLastAdsTime);
    v.Time("GetADSDiamondLastTime", d.GetADSDiamondLastTime);
    v.Int("GetADSCount", d.GetADSCount, 0, kMaxAdsCount);
    v.Time("latestSeenTime", d.latestSeenTime);
}

// Ignores the ranges, so values are written exactly as they stand in memory. The ordered object
// keeps insertion order, which makes the order of calls in VisitFields the key order of the file.
struct Writer {
    nlohmann::ordered_json& out;
    void Int(const char* key, int value, int, int) { out[key] = value; }
    void Time(const char* key, const std::string& value) { out[key] = value; }
    void Language(const char* key, const std::string& value) { out[key] = value; }
    void Flag(const char* key, bool value) { out[key] = value; }
};

// Hands every time field to `fn`, and nothing else.
struct TimeFields {
    const std::function<void(std::string&)>& fn;
    void Int(const char*, int&, int, int) {}
    void Time(const char*, std::string& field) { fn(field); }
    void Language(const char*, std::string&) {}
    void Flag(const char*, bool&) {}
};

struct Reader {
    const nlohmann::json& in;
    std::vector<std::string>& warnings;

    const nlohmann::json* Find(const char* key) const {
        const auto it = in.find(key);
        return it == in.end() ? nullptr : &*it;
    }
    void WrongType(const char* key, const nlohmann::json& v, const char* expected,
                   const std::string& fallback) {
        warnings.push_back(fmt::format("key \"{}\": expected {}, found {}; using {}", key, expected,
                                       v.type_name(), fallback));
    }

    void Int(const char* key, int& field, int lo, int hi) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        std::int64_t value;
        if (v->is_number_unsigned()) {
            value = static_cast<std::int64_t>(std::min<std::uint64_t>(v->get<std::uint64_t>(), INT64_MAX));
        } else if (v->is_number_integer()) {
            value = v->get<std::int64_t>();
        } else if (v->is_number_float() && v->get<double>() == std::trunc(v->get<double>())) {
            // Tools that rewrite the file may write a whole number as 1000.0; a fraction is no count.
            const double d = v->get<double>();
            value = d >= 0x1p63 ? INT64_MAX : d < -0x1p63 ? INT64_MIN : static_cast<std::int64_t>(d);
        } else {
            WrongType(key, *v, "an integer", std::to_string(field));
            return;
        }
        const std::int64_t clamped = std::clamp<std::int64_t>(value, lo, hi);
        if (clamped != value) {
            warnings.push_back(
                fmt::format("key \"{}\": {} is outside {}..{}; using {}", key, value, lo, hi, clamped));
        }
        field = static_cast<int>(clamped);
    }
    void Time(const char* key, std::string& field) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return WrongType(key, *v, "a time text", "\"" + field + "\"");
        const auto& text = v->get_ref<const std::string&>();
        if (!PlayerDataJson::IsTimeText(text)) {
            warnings.push_back(fmt::format("key \"{}\": \"{}\" is not a time text; using \"{}\"", key,
                                           text.substr(0, 40), field));
            return;
        }
        field = text;
    }
    void Language(const char* key, std::string& field) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return WrongType(key, *v, "a language text", "\"" + field + "\"");
        const auto& text = v->get_ref<const std::string&>();
        if (!PlayerDataJson::IsLanguage(text)) {
            warnings.push_back(fmt::format("key \"{}\": unknown language \"{}\"; using \"{}\"", key,
                                           text.substr(0, 40), field));
            return;
        }
        field = text;
    }
    void Flag(const char* key, bool& field) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return WrongType(key, *v, "true or false", field ? "true" : "false");
        field = v->get<bool>();
    }
};

}  // namespace

nlohmann::ordered_json PlayerDataJson::ToJson(const PlayerData& data) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Default limits are enough, since the writer never looks at the ranges.
    VisitFields(data, ProfileLimits{}, Writer{out});
    return out;
}

std::string PlayerDataJson::ToText(const PlayerData& data) {
    // Texts are validated on the way in; replacing bad UTF-8 keeps a save from ever throwing.
    return ToJson(data).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

PlayerDataJson::ParseResult PlayerDataJson::Parse(std::string_view text, const ProfileLimits& limits) {
    ParseResult result;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string_view what = e.what();
        if (const auto close = what.find("] ");
            what.starts_with("[json.") && close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
        result.error = text.empty() ? "the file is empty" : std::string(what);
        return result;
    }
    if (!root.is_object()) {
        result.error = fmt::format("expected a JSON object, found {}", root.type_name());
        return result;
    }
    PlayerData data;
    VisitFields(data, limits, Reader{root, result.warnings});
    // A file from before the key (or edited by hand) takes the latest of its stored times, so no
    // stored time is ever later than the latest reading seen.
    std::optional<engine::LocalTime> latest;
    ForEachTime(data, [&latest](std::string& field) {
        const auto t = engine::TimeText::Parse(field);
        if (t && (!latest || *t > *latest)) latest = t;
    });
    if (latest) data.latestSeenTime = engine::TimeText::Format(*latest);
    result.data = std::move(data);
    return result;
}

void PlayerDataJson::ForEachTime(PlayerData& data, const std::function<void(std::string&)>& fn) {
    VisitFields(data, ProfileLimits{}, TimeFields{fn});
}

bool PlayerDataJson::IsTimeText(std::string_view text) {
    // Empty must pass, because it is the stored form of a time that is not set.
    return text.empty() || engine::TimeText::Parse(text).has_value();
}

bool PlayerDataJson::IsLanguage(std::string_view text) {
    return text == "Chinese" || text == "English";
}
