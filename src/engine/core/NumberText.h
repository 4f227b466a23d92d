#pragma once
#include <charconv>
#include <concepts>
#include <string_view>
#include <system_error>

namespace engine {

/// Reads a floating-point number in from_chars' general format ("-1.25e3", "inf"; no leading
/// "+", no blanks, no hexadecimal), correctly rounded and whatever the locale. Out of range
/// leaves `value` alone and says so, as from_chars does.
std::from_chars_result ReadFloat(const char* first, const char* last, float& value);
std::from_chars_result ReadFloat(const char* first, const char* last, double& value);

/// The same through the C library (strtod in the "C" locale) after checking the grammar. It is
/// what ReadFloat uses where the standard library has no floating-point from_chars (libc++ 13).
std::from_chars_result ReadFloatByStrtod(const char* first, const char* last, float& value);
std::from_chars_result ReadFloatByStrtod(const char* first, const char* last, double& value);

/// std::from_chars for every arithmetic type: integers go to it as they are, floating-point
/// numbers through ReadFloat. Every number reader of the game goes through here.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::floating_point<T>) {
        return ReadFloat(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace engine
