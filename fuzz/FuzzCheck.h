#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace fuzzing {

/// Stops the run (a finding) when a property that must hold for every input does not.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

/// An error message as the game prints it: one line that starts with the source it names.
inline bool IsOneLineNaming(std::string_view message, std::string_view source) {
    return message.starts_with(source) && message.find('\n') == std::string_view::npos;
}

/// Inputs that say what they are on their first line ("Stone", "snake_config") and carry the
/// text after it, so the corpus stays readable and one target covers every kind.
inline std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view input) {
    const std::size_t nl = input.find('\n');
    if (nl == std::string_view::npos) return {input, {}};
    return {input.substr(0, nl), input.substr(nl + 1)};
}

}  // namespace fuzzing
