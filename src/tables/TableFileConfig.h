#pragma once
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/TableFileExceptionType.h"

namespace Tables {

/// The settings of one generic table, set before parsing.
struct TableFileConfig {
    std::vector<std::shared_ptr<std::istream>> ContentStreams;
    std::vector<std::string> Contents;
    std::vector<char> Separators{','};
    TableFileExceptionDelegate OnExceptionEvent;
    /// Encoding of the streams: "UTF-8" (the default) or "ISO-8859-1".
    std::string Encoding = "UTF-8";
};

}  // namespace Tables
