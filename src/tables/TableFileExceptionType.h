#pragma once
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace Tables {

/// Error codes of the generic table parser.
enum class TableFileExceptionType {
    DuplicatedKey = 0,
    HeadLineNull = 1,
    MetaLineNull = 2,
    NotFoundHeader = 3,
    NotFoundGetMethod = 4,
    NotFoundPrimaryKey = 5,
    NotFoundRow = 6,
};

/// The code's name, e.g. "DuplicatedKey".
const char* ToString(TableFileExceptionType type);

/// Receives each reported error with its arguments.
using TableFileExceptionDelegate = engine::Event<TableFileExceptionType, const std::vector<std::string>&>;

}  // namespace Tables
