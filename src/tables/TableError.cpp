/*
 * Formats a load error through DataProblem, folding the column into the message text because only
 * file and line are passed separately.
 */
#include "tables/TableError.h"

#include <fmt/format.h>

#include "engine/assets/DataProblem.h"

namespace Tables {

std::string TableError::ToString() const {
    if (column >= 0)
        return engine::DataProblem::Format(file, line, fmt::format("column {}: {}", column, message));
    return engine::DataProblem::Format(file, line, message);
}

}  // namespace Tables
