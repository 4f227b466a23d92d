#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace engine {

/// The one text layout of stored local times, "YYYY-MM-DD HH:MM:SS", independent of the locale.
/// The same layout is written and read, so a time reads back to the same second.
class TimeText {
public:
    /// Formats a local time; years outside 1..9999 are clamped to that range.
    static std::string Format(LocalTime t);
    /// Reads a time written by Format; nullopt for anything else (wrong layout, impossible date).
    static std::optional<LocalTime> Parse(std::string_view text);
    /// Midnight of 1 January of year 1: "never", earlier than every real day.
    static LocalTime MinDate();
    /// MinDate() as text.
    static std::string MinDateText();
};

}  // namespace engine
