#pragma once
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace Tables {

/// Helpers of TableFile that do not depend on the row type.
class TableFileText {
public:
    /// Reads a whole stream as UTF-8 (a byte-order mark dropped) or ISO-8859-1.
    static std::string ReadStream(std::istream& stream, const std::string& encoding);
    /// Reads a whole regular file; throws std::runtime_error naming the file when it cannot be
    /// read.
    static std::string ReadFile(const std::filesystem::path& file,
                                const std::optional<std::string>& encoding);
    /// Prefixes an error with where it happened: "<source>:<line>: ".
    [[noreturn]] static void Rethrow(const std::string& source, int line);
};

}  // namespace Tables
