/*
 * Turns a delimited text into a list of rows of cell strings: the trimmed text is cut at the
 * matches of a row pattern, then each kept row is cut into cells by TableText::SplitCells.
 */
#include "tables/TableUtil.h"

#include <regex>

#include "tables/TableText.h"

namespace NorkCore::Utils {

std::optional<std::vector<std::vector<std::string>>> TableUtil::GetTableString(
    std::string_view content, int startRow, std::string_view rowSpliter, std::string_view columnSpliter) {
    using Tables::TableText;
    if (content.empty()) return std::nullopt;
    const std::string pattern = rowSpliter.empty() ? std::string("\n") : std::string(rowSpliter);
    const std::string text(TableText::Trim(content));

    std::vector<std::string> rows;
    const std::regex re(pattern);
    auto begin = text.cbegin();
    std::smatch m;
    // An empty match, as "x*" can give, would never move begin forward, so it ends the splitting
    // and the remaining text becomes the last row.
    while (std::regex_search(begin, text.cend(), m, re) && m.length(0) > 0) {
        rows.emplace_back(begin, m[0].first);
        begin = m[0].second;
    }
    rows.emplace_back(begin, text.cend());

    // startRow counts the raw rows, including "//" rows that are skipped further down.
    if (startRow < 0) startRow = 0;
    if (static_cast<std::size_t>(startRow) >= rows.size()) return std::nullopt;
    std::vector<std::vector<std::string>> result;
    std::vector<std::string_view> cells;
    for (std::size_t i = static_cast<std::size_t>(startRow); i < rows.size(); ++i) {
        std::string_view row = TableText::Trim(rows[i]);
        if (row.substr(0, 2) == "//") continue;
        if (columnSpliter.empty()) {
            result.push_back({std::string(row)});
            continue;
        }
        TableText::SplitCells(row, columnSpliter, cells);
        result.emplace_back(cells.begin(), cells.end());
    }
    return result;
}

}  // namespace NorkCore::Utils
