#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tables {

/// The cells of one table row, column 0 (the marker) included.
using ModelCells = std::span<const std::string_view>;

/// A row cell that a model cannot read: too few cells, or a number that does not parse. The
/// reader adds the table and the line.
class ModelCellError : public std::runtime_error {
public:
    ModelCellError(int column, const std::string& message) : std::runtime_error(message), _column(column) {}
    int Column() const { return _column; }

private:
    int _column;
};

/// The base of every table row type; `initModel` fills the fields from the row's cells.
class BaseModel {
public:
    virtual ~BaseModel() = default;
    /// Fills the fields from the row's cells; throws ModelCellError for a bad or missing cell.
    virtual void initModel(ModelCells tabledata);

protected:
    static const std::string_view& Cell(ModelCells cells, int column, const char* field);
    static std::int32_t ReadInt(ModelCells cells, int column, const char* field);
    static float ReadFloat(ModelCells cells, int column, const char* field);
    static std::string ReadText(ModelCells cells, int column, const char* field);
};

}  // namespace Tables
