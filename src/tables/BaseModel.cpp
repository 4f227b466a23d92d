/*
 * Reads typed values out of a table row, with Cell checking the column for every reader and
 * ModelCellError carrying the column that failed.
 */
#include "tables/BaseModel.h"

#include <fmt/format.h>

#include "tables/TableText.h"

namespace Tables {

void BaseModel::initModel(ModelCells) {}

const std::string_view& BaseModel::Cell(ModelCells cells, int column, const char* field) {
    // With 3 cells, columns 0 to 2 pass, while -1 and 3 throw.
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) {
        throw ModelCellError(column,
                             fmt::format("{} is missing: the row has only {} cells", field, cells.size()));
    }
    return cells[static_cast<std::size_t>(column)];
}

std::int32_t BaseModel::ReadInt(ModelCells cells, int column, const char* field) {
    const std::string_view& c = Cell(cells, column, field);
    auto v = TableText::ParseInt32(c);
    if (!v) throw ModelCellError(column, fmt::format("{} \"{}\" is not an integer", field, c));
    return *v;
}

float BaseModel::ReadFloat(ModelCells cells, int column, const char* field) {
    const std::string_view& c = Cell(cells, column, field);
    auto v = TableText::ParseFloat(c);
    if (!v) throw ModelCellError(column, fmt::format("{} \"{}\" is not a number", field, c));
    return *v;
}

std::string BaseModel::ReadText(ModelCells cells, int column, const char* field) {
    // The copy lets the field outlive the text that the cell only views.
    return std::string(Cell(cells, column, field));
}

}  // namespace Tables
