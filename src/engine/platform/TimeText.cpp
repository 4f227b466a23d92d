#include "engine/platform/TimeText.h"

#include <fmt/format.h>

namespace engine {
namespace {

using namespace std::chrono;

constexpr int kMinYear = 1;

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
    // There is no bounds check here: pos + width must lie within text, which Parse ensures with
    // its size test. Signs and spaces fail too.
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string TimeText::Format(LocalTime t) {
    const LocalTime lo = MinDate();
    const LocalTime hi = MaxDate();
    if (t < lo) t = lo;
    if (t > hi) t = hi;
    const auto dayStart = floor<days>(t);
    const year_month_day ymd{dayStart};
    const hh_mm_ss<seconds> hms{t - dayStart};
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalTime> TimeText::Parse(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    if (*y < kMinYear || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!ymd.ok()) return std::nullopt;
    return At(local_days{ymd}, *h, *mi, *s);
}

LocalTime TimeText::MinDate() {
    return LocalTime{local_days{year{kMinYear} / January / 1}};
}

std::string TimeText::MinDateText() {
    return Format(MinDate());
}

}  // namespace engine
