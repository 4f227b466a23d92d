#pragma once
#include <cstddef>
#include <string_view>

namespace NorkCore {

/// Checks of user names typed by the player.
class AccountUtil {
public:
    /// The trimmed name is one or more word characters: letters and digits of any script,
    /// combining marks and connector punctuation such as '_'. Invalid UTF-8 never matches.
    static bool IsUserNameMatch(std::string_view userName);
    /// Length of the (optionally trimmed) text in UTF-8 bytes.
    static std::size_t GetStringLength(std::string_view text, bool isTrim);
    /// Whether the character is one of ' " ~ ` ! @ # $ % ^ & * ( ) + = > < | { } / \ : ; , ?
    static bool IsForbiddenChar(char32_t value);
    /// The text without leading and trailing white space (Unicode white space included).
    static std::string_view Trim(std::string_view text);
};

}  // namespace NorkCore
