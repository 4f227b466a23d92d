#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/TableFileExceptionType.h"

namespace Tables {

/// A generic-parser error raised because nobody subscribed to hear about it; the message is
/// "<code name> - <arguments joined by |>".
class TableFileException : public std::runtime_error {
public:
    TableFileException(TableFileExceptionType type, std::vector<std::string> args);
    TableFileExceptionType Type() const { return _type; }
    const std::vector<std::string>& Args() const { return _args; }

private:
    TableFileExceptionType _type;
    std::vector<std::string> _args;
};

/// A cell read by a position or header the row does not have.
class TableRowAccessError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A cell whose text does not fit the requested type.
class TableFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Tables
