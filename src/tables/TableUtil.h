#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NorkCore::Utils {

/// Splits a text into rows and cells.
class TableUtil {
public:
    /// Rows from `startRow` on, split at `rowSpliter` (a regular expression; empty means the
    /// platform line end) and then at each character of `columnSpliter`. Rows are trimmed and
    /// rows starting with "//" skipped. None for an empty text or a start past the last row.
    static std::optional<std::vector<std::vector<std::string>>> GetTableString(
        std::string_view content, int startRow = 0, std::string_view rowSpliter = {},
        std::string_view columnSpliter = ",");
};

}  // namespace NorkCore::Utils
