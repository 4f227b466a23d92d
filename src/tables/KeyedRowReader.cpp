/*
 * Walks a table text line by line, drops headers, comment rows and rows without a key, and hands
 * every other row to the handler. A key that is not an integer, or an error from the handler, ends
 * the walk and is returned.
 */
#include "tables/KeyedRowReader.h"

#include <fmt/format.h>

#include <vector>

#include "tables/TableText.h"

namespace Tables {

std::optional<TableError> KeyedRowReader::Read(std::string_view text, const std::string& file,
                                               const RowHandler& onRow, int* lineCount) {
    std::vector<std::string_view> cells;
    std::optional<TableError> error;
    int lineNo = 0;
    const std::size_t lines = TableText::ForEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (lineNo <= kHeaderLines || line.empty()) return true;
        line = TableText::Trim(line);
        TableText::SplitCells(line, ",", cells);
        if (cells.size() < 2) return true;
        const std::string_view marker = TableText::Trim(cells[0]);
        if (!marker.empty() && marker.front() == '#') return true;
        if (cells[1].empty()) return true;
        auto key = TableText::ParseInt32(cells[1]);
        if (!key) {
            error = TableError{file, lineNo, 1, fmt::format("row key \"{}\" is not an integer", cells[1])};
            return false;
        }
        error = onRow(lineNo, *key, ModelCells(cells.data(), cells.size()));
        return !error.has_value();
    });
    if (lineCount) *lineCount = static_cast<int>(lines);
    return error;
}

}  // namespace Tables
