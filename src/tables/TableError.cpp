#include "tables/TableError.h"

#include <fmt/format.h>

namespace Tables {

std::string TableError::ToString() const {
    std::string where = line > 0 ? fmt::format("{}:{}", file, line) : file;
    if (column >= 0) return fmt::format("{}: column {}: {}", where, column, message);
    return fmt::format("{}: {}", where, message);
}

}  // namespace Tables
