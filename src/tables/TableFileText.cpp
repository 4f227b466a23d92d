#include "tables/TableFileText.h"

#include <fmt/format.h>

#include <iterator>
#include <sstream>

#include "engine/platform/RegularFile.h"
#include "tables/TableFileException.h"
#include "tables/TableText.h"

namespace Tables {

namespace {

bool IsUtf8(const std::string& e) {
    const std::string l = TableText::ToLower(e);
    return l == "utf-8" || l == "utf8";
}

bool IsLatin1(const std::string& e) {
    const std::string l = TableText::ToLower(e);
    return l == "iso-8859-1" || l == "latin1" || l == "latin-1";
}

}  // namespace

std::string TableFileText::ReadStream(std::istream& stream, const std::string& encoding) {
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (IsUtf8(encoding)) {
        // Left in, the mark would become part of the first header's name.
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
        return bytes;
    }
    if (IsLatin1(encoding)) {
        std::string out;
        out.reserve(bytes.size());
        for (unsigned char c : bytes) {
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else {
                // A byte from 0x80 up becomes two: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
                // 0xA9.
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return out;
    }
    throw std::invalid_argument("unsupported table encoding \"" + encoding + "\" (use UTF-8 or ISO-8859-1)");
}

std::string TableFileText::ReadFile(const std::filesystem::path& file,
                                    const std::optional<std::string>& encoding) {
    std::string bytes;
    if (const std::error_code ec = engine::RegularFile::Read(file, bytes)) {
        throw std::runtime_error(
            fmt::format("cannot open table file {}: {}", file.string(), engine::RegularFile::Describe(ec)));
    }
    std::istringstream in(std::move(bytes));
    return ReadStream(in, encoding.value_or("UTF-8"));
}

// Call it only while an exception is being handled: the bare `throw` picks that one up again, and
// with none active the program terminates.
void TableFileText::Rethrow(const std::string& source, int line) {
    try {
        throw;
    } catch (const TableRowAccessError& e) {
        throw TableRowAccessError(fmt::format("{}:{}: {}", source, line, e.what()));
    } catch (const TableFormatError& e) {
        throw TableFormatError(fmt::format("{}:{}: {}", source, line, e.what()));
    } catch (const std::exception& e) {
        // This handler must stay last, as it also matches the two table types above; errors that
        // reach it lose their own type.
        throw std::runtime_error(fmt::format("{}:{}: {}", source, line, e.what()));
    }
}

}  // namespace Tables
