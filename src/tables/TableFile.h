#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "tables/HeaderInfo.h"
#include "tables/TableFileConfig.h"
#include "tables/TableFileException.h"
#include "tables/TableFileRow.h"
#include "tables/TableFileStaticConfig.h"
#include "tables/TableFileText.h"
#include "tables/TableText.h"
#include "tables/TableValue.h"

namespace Tables {

/// A header-driven table: line 1 names the columns, line 2 holds their meta cells, each later
/// non-blank line is a row of type T, indexed by row number and by primary key.
template <typename T>
class TableFile {
    static_assert(std::is_base_of_v<TableFileRow, T>, "rows derive from TableFileRow");

public:
    using RowPtr = std::shared_ptr<T>;

    /// An empty table.
    TableFile() : TableFile(TableFileConfig{}) {}
    /// A table parsed from one text.
    explicit TableFile(std::string_view content) : TableFile() { ParseString(content); }
    /// A table parsed from several texts, one after the other.
    explicit TableFile(const std::vector<std::string>& contents) : TableFile() {
        for (const auto& c : contents) ParseString(c);
    }
    /// A table with these settings, parsing its Contents and then its ContentStreams.
    explicit TableFile(TableFileConfig config) : _config(std::move(config)) {
        Headers = std::make_shared<HeaderMap>();
        for (const auto& c : _config.Contents) ParseString(c);
        for (const auto& s : _config.ContentStreams) ParseStream(s.get());
    }
    /// A table read from a file (no encoding means UTF-8); throws when the file cannot be opened.
    TableFile(const std::filesystem::path& fileFullPath, const std::optional<std::string>& encoding)
        : TableFile() {
        _fileName = fileFullPath.stem().string();
        _source = fileFullPath.string();
        ParseText(TableFileText::ReadFile(fileFullPath, encoding));
    }

    TableFile(TableFile&&) noexcept = default;
    TableFile& operator=(TableFile&&) noexcept = default;
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    virtual ~TableFile() = default;

    static TableFile LoadFromString(const std::vector<std::string>& contents) { return TableFile(contents); }
    static TableFile LoadFromFile(const std::filesystem::path& fileFullPath,
                                  const std::optional<std::string>& encoding = std::nullopt) {
        return TableFile(fileFullPath, encoding);
    }

    /// Parses one more text; false for an empty text.
    bool ParseString(std::string_view content) {
        if (content.empty()) return false;
        ParseText(content);
        return true;
    }
    /// Parses a whole stream in the configured encoding; false for no stream.
    bool ParseStream(std::istream* stream) {
        if (!stream) return false;
        ParseText(TableFileText::ReadStream(*stream, _config.Encoding));
        return true;
    }

    std::vector<std::string> HeaderNames() const {
        std::vector<std::string> names;
        for (const auto& h : Headers->All()) names.push_back(h.HeaderName);
        return names;
    }
    const std::optional<std::string>& fileName() const { return _fileName; }
    bool HasColumn(const std::string& name) const { return Headers->Contains(name); }
    int GetHeight() const { return static_cast<int>(Rows.size()); }
    int GetRowCount() const { return GetHeight(); }
    int GetColumnCount() const { return _colCount; }
    int GetWidth() const { return _colCount; }
    const HeaderMap& GetHeaders() const { return *Headers; }
    /// The cells of every row by row number.
    const std::map<std::int32_t, std::vector<std::string>>& GetTabInfo() const { return TabInfo; }

    /// The row numbered `rowNumber`; reports NotFoundRow and gives null when there is none.
    RowPtr GetRow(std::int32_t rowNumber) {
        auto it = Rows.find(rowNumber);
        if (it != Rows.end()) return it->second;
        OnException(TableFileExceptionType::NotFoundRow, {std::to_string(rowNumber)});
        return nullptr;
    }

    bool HasPrimaryKey(const TableValue& key) const { return PrimaryKey2Row.count(key) != 0; }

    /// The row under `key`; on a miss reports NotFoundPrimaryKey when `throwError`, gives null.
    RowPtr FindByPrimaryKey(const TableValue& key, bool throwError = true) {
        auto it = PrimaryKey2Row.find(key);
        if (it != PrimaryKey2Row.end()) return it->second;
        if (throwError) OnException(TableFileExceptionType::NotFoundPrimaryKey, {TableValueToString(key)});
        return nullptr;
    }
    RowPtr GetByPrimaryKey(const TableValue& key) { return FindByPrimaryKey(key, true); }

    /// Every row in row-number order.
    std::vector<RowPtr> GetAll() const {
        std::vector<RowPtr> all;
        all.reserve(Rows.size());
        for (const auto& [n, row] : Rows) all.push_back(row);
        return all;
    }
    auto begin() const { return Rows.begin(); }
    auto end() const { return Rows.end(); }

    /// Empties the headers, cells, rows and key index.
    void Dispose() {
        Headers->Clear();
        TabInfo.clear();
        Rows.clear();
        PrimaryKey2Row.clear();
    }
    void Close() { Dispose(); }

protected:
    /// Hands an error to the global and the table's listeners, or raises it when there are none.
    void OnException(TableFileExceptionType type, std::vector<std::string> args) {
        const bool global = TableFileStaticConfig::HasGlobalListener();
        const bool local = !_config.OnExceptionEvent.Empty();
        if (global) TableFileStaticConfig::GlobalExceptionEvent().Invoke(type, args);
        if (local) _config.OnExceptionEvent.Invoke(type, args);
        if (!global && !local) throw TableFileException(type, std::move(args));
    }

    void ParseText(std::string_view text) {
        std::string scratch;
        std::vector<std::string_view> lines;
        if (!text.empty()) lines = TableText::SplitLines(text, scratch);
        if (lines.empty()) {
            OnException(TableFileExceptionType::HeadLineNull, {});
            return;
        }
        if (lines.size() < 2) {
            OnException(TableFileExceptionType::MetaLineNull, {});
            return;
        }
        const std::string separators(_config.Separators.begin(), _config.Separators.end());
        std::vector<std::string_view> names;
        std::vector<std::string_view> metas;
        TableText::SplitCells(lines[0], separators, names);
        TableText::SplitCells(lines[1], separators, metas);
        for (std::size_t i = 0; i < names.size(); ++i) {
            HeaderInfo info{static_cast<std::int32_t>(i), std::string(names[i]), std::nullopt};
            if (i < metas.size()) info.HeaderMeta = std::string(metas[i]);
            Headers->Set(std::move(info));
        }
        _colCount = static_cast<int>(names.size());

        std::vector<std::string_view> cells;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            if (TableText::IsBlankLine(lines[i])) continue;
            try {
                ParseRow(lines[i], separators, cells);
            } catch (const TableFileException&) {
                throw;
            } catch (const std::exception&) {
                TableFileText::Rethrow(_source, static_cast<int>(i) + 1);
            }
        }
    }

    void ParseRow(std::string_view line, const std::string& separators,
                  std::vector<std::string_view>& cells) {
        TableText::SplitCells(line, separators, cells);
        std::vector<std::string> values(cells.begin(), cells.end());
        TabInfo[_rowIndex] = values;
        RowPtr row = std::make_shared<T>(_rowIndex, std::shared_ptr<const HeaderMap>(Headers));
        row->Values = values;
        if (row->IsAutoParse()) {
            row->AutoParse([this](TableFileExceptionType type, std::vector<std::string> args) {
                OnException(type, std::move(args));
            });
        } else {
            row->Parse(values);
        }
        TableValue key = row->PrimaryKey();
        if (!std::holds_alternative<std::monostate>(key)) {
            auto it = PrimaryKey2Row.find(key);
            if (it != PrimaryKey2Row.end()) {
                // The first row of a key stays; this row number points at it as well.
                RowPtr earlier = it->second;
                OnException(TableFileExceptionType::DuplicatedKey,
                            {TableValueToString(earlier->PrimaryKey())});
                row = earlier;
            } else {
                PrimaryKey2Row.emplace(std::move(key), row);
            }
        }
        Rows[_rowIndex] = row;
        ++_rowIndex;
    }

    TableFileConfig _config;
    std::optional<std::string> _fileName;
    std::string _source = "table text";
    int _colCount = 0;
    std::shared_ptr<HeaderMap> Headers;
    std::map<std::int32_t, std::vector<std::string>> TabInfo;
    std::map<std::int32_t, RowPtr> Rows;
    std::unordered_map<TableValue, RowPtr> PrimaryKey2Row;
    std::int32_t _rowIndex = 1;
};

/// The plain generic table: rows keep their cells as strings, keyed by column 1.
using TableFileDefault = TableFile<TableFileRow>;

}  // namespace Tables
