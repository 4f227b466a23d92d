/*
 * Stores a row's cells as strings and reads them by position or header name; a name is first
 * turned into a position, so both ways share one bounds check. Auto-parse walks the declared
 * fields, pairs each with its header, its parse operation and the default from the meta cell, then
 * assigns the converted value. It needs the cells in place beforehand. Unknown columns and
 * operations are reported, while bad text throws.
 */
#include "tables/TableFileRow.h"

#include <fmt/format.h>

#include "tables/TableFileException.h"

namespace Tables {

TableFileRow::TableFileRow(std::int32_t rowNumber, std::shared_ptr<const HeaderMap> headers)
    : RowNumber(rowNumber), HeaderInfos(std::move(headers)) {
    Values.resize(HeaderInfos ? HeaderInfos->Size() : 0);
}

void TableFileRow::Parse(const std::vector<std::string>&) {}

// `Get` is virtual, so a derived row's way of reading also decides the key's type; a row of one
// cell throws here.
TableValue TableFileRow::GetPrimaryKey() const {
    return Get(1);
}

void TableFileRow::CheckIndex(int index) const {
    // Negative values are refused before the cast, which would turn them into huge positions.
    if (index < 0 || static_cast<std::size_t>(index) >= Values.size()) {
        throw TableRowAccessError(fmt::format("Overflow index `{}`", index));
    }
}

TableValue TableFileRow::Get(int index) const {
    return GetString(index);
}

const std::string& TableFileRow::GetString(int index) const {
    CheckIndex(index);
    return Values[static_cast<std::size_t>(index)];
}

int TableFileRow::ColumnOf(const std::string& headerName) const {
    const HeaderInfo* h = HeaderInfos ? HeaderInfos->Find(headerName) : nullptr;
    if (!h) throw TableRowAccessError("not found header: " + headerName);
    return h->ColumnIndex;
}

TableValue TableFileRow::Get(const std::string& headerName) const {
    return Get(ColumnOf(headerName));
}

void TableFileRow::Set(int index, std::string value) {
    CheckIndex(index);
    Values[static_cast<std::size_t>(index)] = std::move(value);
}

void TableFileRow::Set(const std::string& headerName, std::string value) {
    Set(ColumnOf(headerName), std::move(value));
}

void TableFileRow::AutoParse(const Reporter& report) {
    const TableRowFields* fields = AutoFields();
    if (!fields) return;
    for (const auto& field : fields->Fields()) {
        const HeaderInfo* header = HeaderInfos ? HeaderInfos->Find(field.name) : nullptr;
        if (!header) {
            report(TableFileExceptionType::NotFoundHeader, {fields->RowTypeName(), field.name});
            // If the report returns, the field keeps the value it had and the remaining fields are
            // still tried.
            continue;
        }
        const std::string opName = "Get_" + field.typeName;
        const ParseOperation* op = FindParseOperation(opName);
        if (!op) {
            report(TableFileExceptionType::NotFoundGetMethod, {opName});
            continue;
        }
        std::string def;
        if (header->HeaderMeta) {
            // The meta cell's tokens: type word, then the default text.
            std::vector<std::string_view> tokens;
            SplitDropEmpty(*header->HeaderMeta, ',', tokens);
            // A meta cell `int,5` gives the default 5; `int` alone leaves it empty.
            if (tokens.size() > 1) def = std::string(tokens[1]);
        }
        // A row shorter than the header reads the missing cell as absent.
        const auto col = static_cast<std::size_t>(header->ColumnIndex);
        TableCell cell = col < Values.size() ? TableCell(Values[col]) : std::nullopt;
        std::any value;
        try {
            value = (*op)(cell, def);
        } catch (const TableFormatError& e) {
            // The type is kept while the column name is added, so TableFile's row loop can still
            // tell it apart when it prefixes source and line.
            throw TableFormatError(fmt::format("column {}: {}", field.name, e.what()));
        }
        // A refused value means the declared type and the field disagree, which is an error in the
        // row class and not in the table.
        if (!field.assign(*this, value)) {
            throw std::logic_error(fmt::format("{}.{}: {} gives a value of another type",
                                               fields->RowTypeName(), field.name, opName));
        }
    }
}

}  // namespace Tables
