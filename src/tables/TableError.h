#pragma once
#include <string>

namespace Tables {

/// Why a table failed to load: the file, the line (1-based, 0 when the file itself is the
/// problem), the column (0 is the marker column, -1 when no cell is concerned) and what is wrong.
struct TableError {
    std::string file;
    int line = 0;
    int column = -1;
    std::string message;

    /// One line, "<file>:<line>: column <n>: <message>".
    std::string ToString() const;
};

}  // namespace Tables
