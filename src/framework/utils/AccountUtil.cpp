/*
 * Trims and validates account names held as UTF-8. Trimming and name matching read the text
 * through one strict decoder, so malformed bytes count neither as space nor as a word character.
 * Name matching trims first and then requires word characters throughout; the forbidden-character
 * test is separate and plays no part in it.
 */
#include "framework/utils/AccountUtil.h"

#include <locale.h>
#include <wctype.h>

#include <optional>
#include <string>

namespace NorkCore {
namespace {

// Unicode character classes from the C library's UTF-8 locale, independent of the process locale.
locale_t Utf8Locale() {
    // Created once on first use and kept for the life of the process. If the UTF-8 locale is not
    // available, the plain C locale takes its place.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return loc;
}

// Decodes one code point at `pos`, advancing it; nothing for malformed UTF-8.
std::optional<char32_t> Decode(std::string_view s, std::size_t& pos) {
    // The caller must ensure pos is inside the text. On failure pos is left unchanged. The bytes
    // C3 A9 give length 2 and start value 3, then (3 << 6) | 0x29 = 0xE9.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int len;
    char32_t cp;
    if (b0 < 0x80) {
        len = 1;
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + len > s.size()) return std::nullopt;
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest value allowed for each length, indexed by len, so overlong forms fail: C0 80
    // decodes to 0, below the two-byte minimum of 0x80. Surrogates and values above 0x10FFFF fail
    // too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    pos += len;
    return cp;
}

bool IsSpace(char32_t cp) {
    // The no-break space 0xA0 is listed explicitly because C libraries may leave it out of their
    // space class.
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 ||
           iswspace_l(static_cast<wint_t>(cp), Utf8Locale());
}

// Accepting these lets a name with separate accents pass, such as e followed by U+0301.
bool IsCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

bool IsConnector(char32_t cp) {
    return cp == '_' || cp == 0x203F || cp == 0x2040 || cp == 0x2054 || cp == 0xFE33 || cp == 0xFE34 ||
           (cp >= 0xFE4D && cp <= 0xFE4F) || cp == 0xFF3F;
}

bool IsWordChar(char32_t cp) {
    // ASCII is settled without the locale, leaving underscore as the one accepted punctuation mark
    // in that range.
    if (cp < 0x80) {
        return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == '_';
    }
    return iswalnum_l(static_cast<wint_t>(cp), Utf8Locale()) || IsCombiningMark(cp) || IsConnector(cp);
}

}  // namespace

// The result is a view into the caller's buffer, which must outlive it. Text made up of spaces
// alone gives an empty view.
std::string_view AccountUtil::Trim(std::string_view text) {
    // Leading side: decode forwards.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        auto cp = Decode(text, next);
        if (!cp || !IsSpace(*cp)) break;
        pos = next;
    }
    text.remove_prefix(pos);
    // Trailing side: step back over continuation bytes to the start of each code point.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t p = start;
        auto cp = Decode(text, p);
        // The code point must end exactly at the end of the text. With the bytes 20 80, stepping
        // back reaches the space, but it decodes to one byte and leaves 80 over, so trimming
        // stops.
        if (!cp || p != text.size() || !IsSpace(*cp)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

bool AccountUtil::IsUserNameMatch(std::string_view userName) {
    // Spaces around the name are tolerated, but one inside it fails, as in "a b".
    std::string_view name = Trim(userName);
    if (name.empty()) return false;
    std::size_t pos = 0;
    while (pos < name.size()) {
        auto cp = Decode(name, pos);
        if (!cp || !IsWordChar(*cp)) return false;
    }
    return true;
}

// Counts bytes, not characters: a lone U+00E9 has length 2.
std::size_t AccountUtil::GetStringLength(std::string_view text, bool isTrim) {
    return isTrim ? Trim(text).size() : text.size();
}

bool AccountUtil::IsForbiddenChar(char32_t value) {
    static constexpr std::u32string_view kForbidden = U"'\"~`!@#$%^&*()+=><|{}/\\:;,?";
    return kForbidden.find(value) != std::u32string_view::npos;
}

}  // namespace NorkCore
