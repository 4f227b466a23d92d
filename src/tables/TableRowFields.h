#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tables {

class TableFileRow;

/// The type name auto-parse puts after "Get_" for a field of type T.
template <typename T>
struct TableFieldTypeName;
template <>
struct TableFieldTypeName<std::string> {
    static constexpr const char* value = "String";
};
template <>
struct TableFieldTypeName<std::int32_t> {
    static constexpr const char* value = "Int32";
};
template <>
struct TableFieldTypeName<std::int64_t> {
    static constexpr const char* value = "long";
};
template <>
struct TableFieldTypeName<std::uint32_t> {
    static constexpr const char* value = "uint";
};
template <>
struct TableFieldTypeName<float> {
    static constexpr const char* value = "float";
};
template <>
struct TableFieldTypeName<double> {
    static constexpr const char* value = "Double";
};
template <>
struct TableFieldTypeName<bool> {
    static constexpr const char* value = "Boolean";
};
template <>
struct TableFieldTypeName<std::vector<std::string>> {
    static constexpr const char* value = "string_array";
};
template <>
struct TableFieldTypeName<std::map<std::string, std::int32_t>> {
    static constexpr const char* value = "Dictionary_string_int";
};

/// The fields an auto-parsed row type declares: each field's name (matched to a column of the
/// same name), its type name (naming the parse operation "Get_<type name>") and how to store the
/// parsed value.
class TableRowFields {
public:
    struct Field {
        std::string name;
        std::string typeName;
        /// Stores the value; false when the operation gave a value of another type.
        std::function<bool(TableFileRow& row, const std::any& value)> assign;
    };

    explicit TableRowFields(std::string rowTypeName) : _rowTypeName(std::move(rowTypeName)) {}

    /// Declares `member` under `name`, with its type's usual name or an explicit one.
    template <typename Row, typename T>
    TableRowFields& Add(std::string name, T Row::*member,
                        std::string typeName = TableFieldTypeName<T>::value) {
        _fields.push_back(
            Field{std::move(name), std::move(typeName), [member](TableFileRow& row, const std::any& value) {
                      const T* v = std::any_cast<T>(&value);
                      if (!v) return false;
                      static_cast<Row&>(row).*member = *v;
                      return true;
                  }});
        return *this;
    }

    const std::string& RowTypeName() const { return _rowTypeName; }
    const std::vector<Field>& Fields() const { return _fields; }

private:
    std::string _rowTypeName;
    std::vector<Field> _fields;
};

}  // namespace Tables
