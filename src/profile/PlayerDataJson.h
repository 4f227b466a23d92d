#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"

/// The profile's file format: compact JSON with the fields in declaration order on writing; any
/// key order, unknown keys ignored and missing keys at their defaults on reading (a missing or
/// earlier `latestSeenTime` becomes the latest of the stored times).
class PlayerDataJson {
public:
    /// What reading a profile text gave.
    struct ParseResult {
        /// The profile, when the text is a JSON object; nullopt when it cannot be used at all.
        std::optional<PlayerData> data;
        /// Why the text could not be used (with line and column for syntax errors).
        std::string error;
        /// One line per key that held a wrong type or an out-of-range value and was replaced.
        std::vector<std::string> warnings;
    };

    /// Every field, in declaration order.
    static nlohmann::ordered_json ToJson(const PlayerData& data);
    /// The compact file text.
    static std::string ToText(const PlayerData& data);
    /// Reads a file text; a key with a wrong type falls back to its default and an out-of-range
    /// number is clamped into range, without touching the other keys.
    static ParseResult Parse(std::string_view text, const ProfileLimits& limits);
    /// Hands every time-text field of `data` to `fn`, in file order.
    static void ForEachTime(PlayerData& data, const std::function<void(std::string&)>& fn);
    /// Whether a text is acceptable as a stored time: empty, or one engine::TimeText reads.
    static bool IsTimeText(std::string_view text);
    /// Whether a text is one of the two interface languages.
    static bool IsLanguage(std::string_view text);
};
