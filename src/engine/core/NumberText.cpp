#include "engine/core/NumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

/// The end of the longest prefix of [first, last) that from_chars' general format takes, or
/// nullptr if there is none.
const char* MatchGeneral(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        // "nan(chars)" with letters, digits and underscores between the parentheses.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

template <typename T>
std::from_chars_result ByStrtod(const char* first, const char* last, T& value) {
    const char* end = MatchGeneral(first, last);
    if (!end) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod wants a terminated string
    char* stop = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>) {
        v = strtof_l(text.c_str(), &stop, CLocale());
    } else {
        v = strtod_l(text.c_str(), &stop, CLocale());
    }
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // ERANGE with an infinite or zero result: the number does not fit (from_chars keeps the value).
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc{}};
}

}  // namespace

std::from_chars_result ReadFloatByStrtod(const char* first, const char* last, float& value) {
    return ByStrtod(first, last, value);
}

std::from_chars_result ReadFloatByStrtod(const char* first, const char* last, double& value) {
    return ByStrtod(first, last, value);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::from_chars_result ReadFloat(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}
#else
std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
    return ByStrtod(first, last, value);
}

std::from_chars_result ReadFloat(const char* first, const char* last, double& value) {
    return ByStrtod(first, last, value);
}
#endif

}  // namespace engine
