#pragma once
#include "tables/TableFileExceptionType.h"

namespace Tables {

/// Settings shared by every generic table.
class TableFileStaticConfig {
public:
    /// Hears the errors of all tables; a table with a listener here never raises them.
    static TableFileExceptionDelegate GlobalExceptionEvent;
};

}  // namespace Tables
