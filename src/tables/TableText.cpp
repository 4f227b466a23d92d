#include "tables/TableText.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"

namespace Tables {

namespace {

// The number grammar of the tables: blanks around, one optional sign, then digits (and for real
// numbers a "." and an exponent). from_chars does the digits but refuses a leading "+".
std::string_view NumberBody(std::string_view s, bool allowMinus) {
    s = TableText::Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    } else if (!allowMinus && !s.empty() && s.front() == '-') {
        return {};
    }
    return s;
}

template <typename T>
std::optional<T> ParseIntegral(std::string_view s, bool allowMinus) {
    s = NumberBody(s, allowMinus);
    if (s.empty()) return std::nullopt;
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value, 10);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseReal(std::string_view s) {
    s = NumberBody(s, true);
    if (s.empty()) return std::nullopt;
    // from_chars would also take "inf" and "nan"; a table cell with those is a typing error.
    for (char c : s) {
        if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return std::nullopt;
    }
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = engine::FromChars(s.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TableText::Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string_view> TableText::SplitLines(std::string_view text, std::string& scratch) {
    // Removing LF and splitting at CR commute, so each line drops its own LFs. In a CR LF text
    // the only LF of a line is its first character, which needs no copy.
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // into text, or into scratch (+npos flag)
    std::vector<bool> inScratch;
    scratch.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t cr = text.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.front() == '\n') {
            line.remove_prefix(1);
            ++start;
        }
        if (line.find('\n') == std::string_view::npos) {
            spans.emplace_back(start, line.size());
            inScratch.push_back(false);
        } else {
            const std::size_t from = scratch.size();
            for (char ch : line) {
                if (ch != '\n') scratch.push_back(ch);
            }
            spans.emplace_back(from, scratch.size() - from);
            inScratch.push_back(true);
        }
        if (cr == std::string_view::npos) break;
        start = cr + 1;
    }
    // Views into scratch are made only now, after it has stopped growing.
    std::vector<std::string_view> lines;
    lines.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const auto [pos, len] = spans[i];
        lines.push_back(inScratch[i] ? std::string_view(scratch).substr(pos, len) : text.substr(pos, len));
    }
    return lines;
}

void TableText::SplitCells(std::string_view line, std::string_view separators,
                           std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    if (separators.size() == 1) {
        // Cells are short: a plain scan beats a memchr call per cell.
        const char sep = separators.front();
        const char* begin = line.data();
        const char* cell = begin;
        const char* end = begin + line.size();
        for (const char* p = begin; p != end; ++p) {
            if (*p == sep) {
                out.emplace_back(cell, static_cast<std::size_t>(p - cell));
                cell = p + 1;
            }
        }
        out.emplace_back(cell, static_cast<std::size_t>(end - cell));
        return;
    } else {
        while (true) {
            std::size_t p = line.find_first_of(separators, start);
            if (p == std::string_view::npos) break;
            out.push_back(line.substr(start, p - start));
            start = p + 1;
        }
    }
    out.push_back(line.substr(start));
}

std::optional<std::int32_t> TableText::ParseInt32(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
std::optional<std::int64_t> TableText::ParseInt64(std::string_view s) {
    return ParseIntegral<std::int64_t>(s, true);
}
std::optional<std::uint32_t> TableText::ParseUInt32(std::string_view s) {
    // "-0" is a valid unsigned zero in the usual decimal rules; anything else negative is not.
    std::string_view t = Trim(s);
    if (t == "-0") return 0u;
    return ParseIntegral<std::uint32_t>(s, false);
}
std::optional<float> TableText::ParseFloat(std::string_view s) {
    return ParseReal<float>(s);
}
std::optional<double> TableText::ParseDouble(std::string_view s) {
    return ParseReal<double>(s);
}

std::string TableText::ToLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

bool TableText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace Tables
