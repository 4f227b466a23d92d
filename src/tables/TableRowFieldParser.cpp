/*
 * Converts cell text into typed field values and looks the converters up by name. A `Get_`
 * function first chooses between the cell and the default, then the scalar ones turn empty text
 * into zero or false and pass the rest to `ConvertString`, which throws TableFormatError on text
 * it cannot read. The lookup wraps these functions so that they share one signature and return
 * `std::any`, which lets auto-parse handle fields without knowing their types.
 */
#include "tables/TableRowFieldParser.h"

#include <fmt/format.h>

#include <unordered_map>

#include "tables/TableFileException.h"
#include "tables/TableText.h"

namespace Tables {

namespace {

// The type word serves only the message: a refused `abc` reads "abc" is not a valid Int32.
[[noreturn]] void BadFormat(std::string_view text, const char* type) {
    throw TableFormatError(fmt::format("\"{}\" is not a valid {}", text, type));
}

template <typename T>
T Require(std::optional<T> v, std::string_view text, const char* type) {
    if (!v) BadFormat(text, type);
    return *v;
}

}  // namespace

// An absent cell and an empty one count the same, but a cell of blanks is kept. The result is a
// view into the cell or the default, so it must not outlive them.
std::string_view TableRowFieldParser::WithDefault(TableCell cell, std::string_view def) {
    return (!cell || cell->empty()) ? def : *cell;
}

void TableRowFieldParser::SplitDropEmpty(std::string_view text, char sep,
                                         std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    // For `int,,5` the pieces are `int` at 0 to 3, nothing at 4, and `5` at 5 to 6. The last piece
    // ends at the text size, so `start` becomes 7 and passes the size of 6, ending the loop. The
    // pieces are views into `text`.
    while (start <= text.size()) {
        std::size_t p = text.find(sep, start);
        if (p == std::string_view::npos) p = text.size();
        if (p > start) out.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

template <>
std::string TableRowFieldParser::ConvertString<std::string>(std::string_view text) {
    return std::string(text);
}
template <>
std::int32_t TableRowFieldParser::ConvertString<std::int32_t>(std::string_view text) {
    return Require(TableText::ParseInt32(text), text, "Int32");
}
template <>
std::int64_t TableRowFieldParser::ConvertString<std::int64_t>(std::string_view text) {
    return Require(TableText::ParseInt64(text), text, "Int64");
}
template <>
std::uint32_t TableRowFieldParser::ConvertString<std::uint32_t>(std::string_view text) {
    return Require(TableText::ParseUInt32(text), text, "UInt32");
}
template <>
float TableRowFieldParser::ConvertString<float>(std::string_view text) {
    return Require(TableText::ParseFloat(text), text, "Single");
}
template <>
double TableRowFieldParser::ConvertString<double>(std::string_view text) {
    return Require(TableText::ParseDouble(text), text, "Double");
}
template <>
bool TableRowFieldParser::ConvertString<bool>(std::string_view text) {
    std::string_view t = TableText::Trim(text);
    if (TableText::EqualsIgnoreCase(t, "true")) return true;
    if (TableText::EqualsIgnoreCase(t, "false")) return false;
    // Blank text is false here and never reaches the integer parser, which reports other words as
    // a bad Int32. Any number but 0 is true.
    if (t.empty()) return false;
    return ConvertString<std::int32_t>(text) != 0;
}

std::string TableRowFieldParser::Get_String(TableCell cell, std::string_view def) {
    return std::string(WithDefault(cell, def));
}

std::int32_t TableRowFieldParser::Get_int(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    // Empty text remains only when cell and default are both empty: an empty cell with default 5
    // gives 5, and without a default 0.
    return t.empty() ? 0 : ConvertString<std::int32_t>(t);
}

std::int64_t TableRowFieldParser::Get_long(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    return t.empty() ? 0 : ConvertString<std::int64_t>(t);
}

std::uint32_t TableRowFieldParser::Get_uint(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    return t.empty() ? 0u : ConvertString<std::uint32_t>(t);
}

float TableRowFieldParser::Get_float(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    return t.empty() ? 0.0f : ConvertString<float>(t);
}

double TableRowFieldParser::Get_double(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    return t.empty() ? 0.0 : ConvertString<double>(t);
}

bool TableRowFieldParser::Get_bool(TableCell cell, std::string_view def) {
    std::string_view t = WithDefault(cell, def);
    std::string_view trimmed = TableText::Trim(t);
    if (TableText::EqualsIgnoreCase(trimmed, "true")) return true;
    if (TableText::EqualsIgnoreCase(trimmed, "false")) return false;
    // The default was applied above, so none is passed on; text that is still empty gives 0 and
    // thus false.
    return Get_int(t, {}) != 0;
}

std::vector<std::string> TableRowFieldParser::Get_string_array(TableCell cell, std::string_view def) {
    std::vector<std::string_view> parts;
    // The comma is fixed, whatever separators the table itself uses. A default coming from
    // auto-parse holds no comma, since the meta cell was already cut at them.
    TableText::SplitCells(WithDefault(cell, def), ",", parts);
    return {parts.begin(), parts.end()};
}

std::map<std::string, std::int32_t> TableRowFieldParser::Get_Dictionary_string_int(TableCell cell,
                                                                                   std::string_view def) {
    return GetDictionary<std::string, std::int32_t>(cell, def);
}

const TableRowFieldParser::ParseOperation* TableRowFieldParser::FindOperation(std::string_view name) {
    // Built on the first call and not changed afterwards, so the pointers handed out stay valid
    // while the program runs.
    static const std::unordered_map<std::string, ParseOperation> ops = [] {
        std::unordered_map<std::string, ParseOperation> m;
        auto add = [&m](const char* n, auto fn) {
            // The `any` holds exactly the function's return type, and `any_cast` does not convert:
            // an int32 result cannot be taken out as an int64.
            m.emplace(n, [fn](TableCell c, std::string_view d) { return std::any(fn(c, d)); });
        };
        // Names are matched with case, so `Get_String` and `Get_string` need an entry each.
        // Auto-parse forms the name as `Get_` plus the field's type name, for example `Get_int`
        // for `int`.
        add("Get_String", &Get_String);
        add("Get_string", &Get_string);
        add("Get_int", &Get_int);
        add("Get_Int32", &Get_Int32);
        add("Get_long", &Get_long);
        add("Get_uint", &Get_uint);
        add("Get_float", &Get_float);
        add("Get_double", &Get_double);
        add("Get_number", &Get_number);
        add("Get_Number", &Get_Number);
        add("Get_bool", &Get_bool);
        add("Get_Boolean", &Get_Boolean);
        add("Get_string_array", &Get_string_array);
        add("Get_Dictionary_string_int", &Get_Dictionary_string_int);
        return m;
    }();
    auto it = ops.find(std::string(name));
    // An unknown name gives null instead of throwing, leaving it to the caller to report.
    return it == ops.end() ? nullptr : &it->second;
}

}  // namespace Tables
