/*
 * Lets a row treat numeric cells as numbers while storing only text: reading tries a number first,
 * and writing formats the number before storing it.
 */
#include "tables/TableObjectRow.h"

#include <fmt/format.h>

#include "tables/TableText.h"

namespace Tables {

TableValue TableObjectRow::Get(int index) const {
    const std::string& cell = GetString(index);
    if (auto d = TableText::ParseDouble(cell)) return *d;
    return cell;
}

void TableObjectRow::Set(int index, double value) {
    Set(index, fmt::format("{}", value));
}

void TableObjectRow::Set(const std::string& headerName, double value) {
    Set(ColumnOf(headerName), value);
}

}  // namespace Tables
