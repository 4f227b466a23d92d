#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tables {

/// One column of a generic table: its position, its name (header line 1) and its meta cell
/// (header line 2; none where line 2 is shorter).
struct HeaderInfo {
    std::int32_t ColumnIndex = 0;
    std::string HeaderName;
    std::optional<std::string> HeaderMeta;
};

/// Column name to header, in the order the names first appeared; a repeated name replaces the
/// earlier entry in place.
class HeaderMap {
public:
    void Set(HeaderInfo info);
    const HeaderInfo* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return _index.count(name) != 0; }
    std::size_t Size() const { return _infos.size(); }
    const std::vector<HeaderInfo>& All() const { return _infos; }
    void Clear();

private:
    std::vector<HeaderInfo> _infos;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace Tables
