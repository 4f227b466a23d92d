#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/TableFileException.h"

namespace Tables {

/// A cell as handed to a parse operation: none when the row has no such cell.
using TableCell = std::optional<std::string_view>;

/// The cell parse operations shared by all generic rows. Each takes the cell and a default
/// text that stands in for a missing or empty cell.
class TableRowFieldParser {
public:
    /// A named parse operation as auto-parse finds it ("Get_Int32", ...).
    using ParseOperation = std::function<std::any(TableCell cell, std::string_view def)>;

    virtual ~TableRowFieldParser() = default;

    static std::string Get_String(TableCell cell, std::string_view def);
    static std::string Get_string(TableCell cell, std::string_view def) { return Get_String(cell, def); }
    static std::int32_t Get_int(TableCell cell, std::string_view def);
    static std::int32_t Get_Int32(TableCell cell, std::string_view def) { return Get_int(cell, def); }
    static std::int64_t Get_long(TableCell cell, std::string_view def);
    static std::uint32_t Get_uint(TableCell cell, std::string_view def);
    static float Get_float(TableCell cell, std::string_view def);
    static double Get_double(TableCell cell, std::string_view def);
    static double Get_number(TableCell cell, std::string_view def) { return Get_double(cell, def); }
    static double Get_Number(TableCell cell, std::string_view def) { return Get_double(cell, def); }
    static bool Get_bool(TableCell cell, std::string_view def);
    static bool Get_Boolean(TableCell cell, std::string_view def) { return Get_bool(cell, def); }
    static std::vector<std::string> Get_string_array(TableCell cell, std::string_view def);
    static std::map<std::string, std::int32_t> Get_Dictionary_string_int(TableCell cell,
                                                                         std::string_view def);

    /// "k:v,k:v" into a map (empty pieces dropped, a later equal key overwrites).
    template <typename K, typename V>
    static std::map<K, V> GetDictionary(TableCell cell, std::string_view def);

    /// The built-in operation of that name, or null.
    static const ParseOperation* FindOperation(std::string_view name);

    /// Looks up an operation for auto-parse; a row type may add its own by overriding this.
    virtual const ParseOperation* FindParseOperation(std::string_view name) const {
        return FindOperation(name);
    }

protected:
    /// One text to a scalar by the decimal rules; throws TableFormatError when it does not fit.
    template <typename T>
    static T ConvertString(std::string_view text);

    static std::string_view WithDefault(TableCell cell, std::string_view def);
    static void SplitDropEmpty(std::string_view text, char sep, std::vector<std::string_view>& out);
};

template <>
std::string TableRowFieldParser::ConvertString<std::string>(std::string_view text);
template <>
std::int32_t TableRowFieldParser::ConvertString<std::int32_t>(std::string_view text);
template <>
std::int64_t TableRowFieldParser::ConvertString<std::int64_t>(std::string_view text);
template <>
std::uint32_t TableRowFieldParser::ConvertString<std::uint32_t>(std::string_view text);
template <>
float TableRowFieldParser::ConvertString<float>(std::string_view text);
template <>
double TableRowFieldParser::ConvertString<double>(std::string_view text);
template <>
bool TableRowFieldParser::ConvertString<bool>(std::string_view text);

template <typename K, typename V>
std::map<K, V> TableRowFieldParser::GetDictionary(TableCell cell, std::string_view def) {
    std::map<K, V> result;
    std::vector<std::string_view> pieces;
    std::vector<std::string_view> parts;
    SplitDropEmpty(WithDefault(cell, def), ',', pieces);
    for (std::string_view piece : pieces) {
        SplitDropEmpty(piece, ':', parts);
        if (parts.size() < 2) {
            throw TableFormatError("\"" + std::string(piece) + "\" is not key:value");
        }
        result.insert_or_assign(ConvertString<K>(parts[0]), ConvertString<V>(parts[1]));
    }
    return result;
}

}  // namespace Tables
