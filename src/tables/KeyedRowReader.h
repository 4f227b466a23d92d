#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tables/BaseModel.h"
#include "tables/TableError.h"

namespace Tables {

/// The keyed-row reading every game table goes through: CR line ends (LF removed), three header
/// lines, comment rows marked with "#" in column 0, blank rows, an int32 key in column 1.
class KeyedRowReader {
public:
    /// Receives each accepted row: its 1-based line, its key and all its cells. Returning an
    /// error stops the reading with it.
    using RowHandler = std::function<std::optional<TableError>(int line, std::int32_t key, ModelCells cells)>;

    static constexpr int kHeaderLines = 3;

    /// Reads `text`; `file` only names the source in errors. Returns the first error, if any;
    /// `lineCount` (when given) receives the number of lines of the text.
    static std::optional<TableError> Read(std::string_view text, const std::string& file,
                                          const RowHandler& onRow, int* lineCount = nullptr);
};

}  // namespace Tables
