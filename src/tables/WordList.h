#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Tables {

/// The words of a kinds table as a message lists them: "small, middle, big or huge".
inline std::string OrList(std::span<const std::string_view> words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

}  // namespace Tables
