#pragma once
#include <chrono>
#include <cstdint>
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
    /// The last second of 31 December 9999, the latest time Format writes.
    static constexpr LocalTime MaxDate() {
        return At(std::chrono::local_days{std::chrono::year{9999} / 12 / 31}, 23, 59, 59);
    }
    /// A time of day on a day, summed in seconds: summed as days + hours + minutes, the minutes'
    /// `long` would overflow where `long` has 32 bits (wasm32) for any year past about 6000.
    static constexpr LocalTime At(std::chrono::local_days day, int h, int mi, int s) {
        return LocalTime{day} + std::chrono::seconds{std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + s};
    }
    /// MinDate() as text.
    static std::string MinDateText();
};

}  // namespace engine
