#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

// Reads that turn a missing element or object into a reported failure. Each throws
// std::out_of_range naming `what`; gtest reports the exception as the test's failure and goes on
// with the next test, where reading past the end or through a null pointer would end the whole
// test program (or read garbage) without naming the test.

/// The last element of `c` (a copy when `c` is a temporary).
template <typename C>
decltype(auto) Last(C&& c, std::string_view what) {
    if (c.empty()) throw std::out_of_range(std::string(what) + ": empty, no last element");
    if constexpr (std::is_lvalue_reference_v<C>) {
        return (c.back());
    } else {
        return std::decay_t<decltype(c.back())>(c.back());
    }
}

/// The first element of `c` (a copy when `c` is a temporary).
template <typename C>
decltype(auto) First(C&& c, std::string_view what) {
    if (c.empty()) throw std::out_of_range(std::string(what) + ": empty, no first element");
    if constexpr (std::is_lvalue_reference_v<C>) {
        return (c.front());
    } else {
        return std::decay_t<decltype(c.front())>(c.front());
    }
}

/// The object a lookup found.
template <typename T>
T& Found(T* p, std::string_view what) {
    if (!p) throw std::out_of_range(std::string(what) + ": not found");
    return *p;
}

}  // namespace testsupport
