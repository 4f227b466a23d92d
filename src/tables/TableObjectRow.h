#pragma once
#include "tables/TableFileRow.h"

namespace Tables {

/// A generic row read loosely: a cell that is a decimal number reads as a 64-bit float, any
/// other cell as its text.
class TableObjectRow : public TableFileRow {
public:
    using TableFileRow::Get;
    using TableFileRow::Set;
    using TableFileRow::TableFileRow;

    TableValue Get(int index) const override;
    TableValue GetPrimaryKey() const override { return Get(1); }
    /// Stores the number's text form.
    void Set(int index, double value);
    void Set(const std::string& headerName, double value);
};

}  // namespace Tables
