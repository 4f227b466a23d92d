#pragma once
#include "tables/TableFileExceptionType.h"

namespace Tables {

/// Settings shared by every generic table of one context.
class TableFileStaticConfig {
public:
    /// Hears the errors of all tables of the current context; a table with a listener here never
    /// raises them. Needs a current context.
    static TableFileExceptionDelegate& GlobalExceptionEvent();
    /// Whether the current context has a global listener (false without a context).
    static bool HasGlobalListener();
};

}  // namespace Tables
