#pragma once
#include <string>
#include <variant>

namespace Tables {

/// A loosely typed cell or key of the generic parser: nothing, a text, or a number.
using TableValue = std::variant<std::monostate, std::string, double>;

/// The text form of a value: the text itself, or the shortest text that reads back as the number.
std::string TableValueToString(const TableValue& value);

}  // namespace Tables
