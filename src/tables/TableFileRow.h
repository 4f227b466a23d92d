#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/HeaderInfo.h"
#include "tables/TableFileExceptionType.h"
#include "tables/TableRowFieldParser.h"
#include "tables/TableRowFields.h"
#include "tables/TableValue.h"

namespace Tables {

/// A row of a generic table: its number, the table's shared header map and its cell strings.
/// Derive from it to read cells into fields, by `Parse` or by declared fields (auto-parse).
class TableFileRow : public TableRowFieldParser {
public:
    /// Reports an error code with its arguments to the owning table.
    using Reporter = std::function<void(TableFileExceptionType, std::vector<std::string>)>;

    TableFileRow(std::int32_t rowNumber, std::shared_ptr<const HeaderMap> headers);

    std::int32_t RowNumber = 0;
    std::shared_ptr<const HeaderMap> HeaderInfos;
    std::vector<std::string> Values;

    /// True when the row's fields are filled from its declared fields.
    virtual bool IsAutoParse() const { return false; }
    /// Fills the row's own fields from the cells.
    virtual void Parse(const std::vector<std::string>& cellStrs);
    /// The row's key: the cell of column 1.
    virtual TableValue GetPrimaryKey() const;
    /// The cell at a column; throws TableRowAccessError "Overflow index `<i>`" outside the row.
    virtual TableValue Get(int index) const;
    /// The fields auto-parse fills; none in the base.
    virtual const TableRowFields* AutoFields() const { return nullptr; }

    TableValue PrimaryKey() const { return GetPrimaryKey(); }
    /// The cell under a column name; throws TableRowAccessError "not found header: <name>".
    TableValue Get(const std::string& headerName) const;
    /// The raw cell string at a column (same bounds rule as Get).
    const std::string& GetString(int index) const;
    TableValue operator[](int index) const { return Get(index); }
    TableValue operator[](const std::string& headerName) const { return Get(headerName); }
    /// Writes a cell by column or by header name.
    void Set(int index, std::string value);
    void Set(const std::string& headerName, std::string value);

    /// Fills the declared fields from the cells, reporting columns and operations not found.
    void AutoParse(const Reporter& report);

protected:
    int ColumnOf(const std::string& headerName) const;
    void CheckIndex(int index) const;
};

}  // namespace Tables
