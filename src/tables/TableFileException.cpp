/*
 * Names the parser's error codes and builds the exception text from them, so a caught error can be
 * read as one message or as code and arguments.
 */
#include "tables/TableFileException.h"

#include <fmt/format.h>

namespace Tables {

const char* ToString(TableFileExceptionType type) {
    switch (type) {
        case TableFileExceptionType::DuplicatedKey:
            return "DuplicatedKey";
        case TableFileExceptionType::HeadLineNull:
            return "HeadLineNull";
        case TableFileExceptionType::MetaLineNull:
            return "MetaLineNull";
        case TableFileExceptionType::NotFoundHeader:
            return "NotFoundHeader";
        case TableFileExceptionType::NotFoundGetMethod:
            return "NotFoundGetMethod";
        case TableFileExceptionType::NotFoundPrimaryKey:
            return "NotFoundPrimaryKey";
        case TableFileExceptionType::NotFoundRow:
            return "NotFoundRow";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

// The base is initialised first, so the message reads `args` before they move into `_args`.
TableFileException::TableFileException(TableFileExceptionType type, std::vector<std::string> args)
    : std::runtime_error(fmt::format("{} - {}", ToString(type), fmt::join(args, "|"))),
      _type(type),
      _args(std::move(args)) {}

}  // namespace Tables
