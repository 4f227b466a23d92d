#pragma once
#include <type_traits>

#include "tables/TableFile.h"
#include "tables/TableObjectRow.h"

namespace Tables {

/// A generic table of loosely typed rows whose numeric keys are found by number: 3, 3u and 3.0f
/// all find the row whose column 1 reads "3" or "3.0".
class TableObject : public TableFile<TableObjectRow> {
public:
    using TableFile<TableObjectRow>::TableFile;
    using TableFile<TableObjectRow>::FindByPrimaryKey;

    TableObject(TableFile<TableObjectRow>&& other) : TableFile<TableObjectRow>(std::move(other)) {}

    static TableObject LoadFromString(const std::vector<std::string>& contents) {
        return TableObject(contents);
    }
    static TableObject LoadFromFile(const std::filesystem::path& fileFullPath,
                                    const std::optional<std::string>& encoding = std::nullopt) {
        return TableObject(fileFullPath, encoding);
    }

    /// A numeric or bool key is looked up as a 64-bit float and a miss is silent.
    template <typename K>
    requires((std::is_integral_v<K> || std::is_same_v<K, float>)&&!std::is_same_v<K, char>) RowPtr
        FindByPrimaryKey(K key, bool /*throwError*/ = true) {
        return FindByPrimaryKey(TableValue(static_cast<double>(key)), false);
    }
    template <typename K>
    requires((std::is_integral_v<K> || std::is_same_v<K, float>)&&!std::is_same_v<K, char>) RowPtr
        GetByPrimaryKey(K key) {
        return FindByPrimaryKey(key, true);
    }
    using TableFile<TableObjectRow>::GetByPrimaryKey;
};

}  // namespace Tables
