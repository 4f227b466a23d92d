#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tables {

/// Low-level text helpers shared by both table readers: white space, splitting and the decimal
/// number rules ("." as decimal point, surrounding blanks allowed, nothing else).
class TableText {
public:
    /// True for the ASCII white-space characters the readers trim.
    static bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    static std::string_view Trim(std::string_view s);
    static bool IsBlankLine(std::string_view s) { return Trim(s).empty(); }

    /// Removes every LF and splits at every CR; a text without CR is one line. The views point
    /// into `text`, or into `scratch` for lines that held an LF other than a leading one.
    static std::vector<std::string_view> SplitLines(std::string_view text, std::string& scratch);

    /// Calls `fn(line)` for each line as SplitLines gives them, without collecting them; the
    /// view is valid only during the call. Returns the number of lines.
    template <typename Fn>
    static std::size_t ForEachLine(std::string_view text, Fn&& fn) {
        std::string scratch;
        std::size_t count = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t cr = text.find('\r', start);
            const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
            std::string_view line = text.substr(start, end - start);
            // Removing LF and splitting at CR commute, so each line drops its own LFs. In a
            // CR LF text the only LF of a line is its first character, which needs no copy.
            if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
            if (line.find('\n') != std::string_view::npos) {
                scratch.clear();
                for (char ch : line) {
                    if (ch != '\n') scratch.push_back(ch);
                }
                line = scratch;
            }
            ++count;
            if (!fn(line)) return count;
            if (cr == std::string_view::npos) return count;
            start = cr + 1;
        }
    }

    /// Splits at every occurrence of one of `separators`, keeping empty cells.
    static void SplitCells(std::string_view line, std::string_view separators,
                           std::vector<std::string_view>& out);

    static std::optional<std::int32_t> ParseInt32(std::string_view s);
    static std::optional<std::int64_t> ParseInt64(std::string_view s);
    static std::optional<std::uint32_t> ParseUInt32(std::string_view s);
    static std::optional<float> ParseFloat(std::string_view s);
    static std::optional<double> ParseDouble(std::string_view s);

    static std::string ToLower(std::string_view s);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace Tables
