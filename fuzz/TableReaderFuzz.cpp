// Feeds arbitrary text to the table readers. The input's first line names the table (which row
// type the model builders make), the rest is the table text. Whatever loads agrees with the line
// count; an error is one line naming the table file; the line and cell splitters agree with each
// other and the number parsers agree across their widths.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/log/Log.h"
#include "tables/BaseModel.h"
#include "tables/ModelManager.h"
#include "tables/TableText.h"
#include "tables/TableUtil.h"

namespace {

using fuzzing::Check;
using Tables::TableText;

void CheckNumbers(std::string_view cell) {
    const auto i32 = TableText::ParseInt32(cell);
    const auto i64 = TableText::ParseInt64(cell);
    const auto u32 = TableText::ParseUInt32(cell);
    const auto f = TableText::ParseFloat(cell);
    const auto d = TableText::ParseDouble(cell);
    if (i32) Check(i64 && *i64 == *i32, "an int32 cell reads the same as int64");
    if (u32) Check(i64 && *i64 == static_cast<std::int64_t>(*u32), "a uint32 cell reads the same as int64");
    if (i64) Check(d.has_value(), "an integer cell is a number too");
    if (f) Check(std::isfinite(*f), "a float cell is finite");
    if (d) Check(std::isfinite(*d), "a double cell is finite");
}

void CheckSplitting(std::string_view text) {
    std::string scratch;
    const std::vector<std::string_view> lines = TableText::SplitLines(text, scratch);
    std::size_t index = 0;
    std::vector<std::string_view> cells;
    const std::size_t count = TableText::ForEachLine(text, [&](std::string_view line) {
        Check(index < lines.size() && lines[index] == line, "both line splitters give the same lines");
        ++index;
        Check(line.find('\r') == std::string_view::npos && line.find('\n') == std::string_view::npos,
              "a line holds no line end");
        TableText::SplitCells(line, ",", cells);
        for (std::string_view cell : cells) CheckNumbers(cell);
        return true;
    });
    Check(count == lines.size(), "both line splitters count the same lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const auto [name, text] = fuzzing::SplitFirstLine({reinterpret_cast<const char*>(data), size});
    CheckSplitting(text);
    NorkCore::Utils::TableUtil::GetTableString(text);

    std::optional<Tables::TableError> error;
    const std::string table(name);
    const Tables::ModelContainer container = Tables::ModelManager::FormatMetaData(text, table, &error);
    if (error) {
        Check(fuzzing::IsOneLineNaming(error->ToString(), "DataTables/" + table),
              "an error is one line naming the table file");
        return 0;
    }
    Check(container.Count() <= static_cast<std::size_t>(container.LineCount()), "no more rows than lines");
    for (const auto& [key, model] : container.GetModels<Tables::BaseModel>()) {
        Check(container.GetModel<Tables::BaseModel>(key) == model, "every row is found by its key");
    }
    return 0;
}
