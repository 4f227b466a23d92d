#include "tables/LevelModel.h"

#include "engine/assets/DataLimits.h"
#include "tables/TableText.h"

namespace Tables {

void LevelModel::initModel(ModelCells c) {
    levelIndex = ReadInt(c, 1, "levelIndex");
    allBlood = ReadInt(c, 2, "allBlood");
    enemyBlood = ReadText(c, 3, "enemyBlood");
    enemyNum = ReadText(c, 4, "enemyNum");
    attNum = ReadText(c, 5, "attNum");
    attack = ReadText(c, 6, "attack");
    enemyTypePercent = ReadText(c, 7, "enemyTypePercent");
    sizePercent = ReadText(c, 8, "sizePercent");
    enemyAttack = ReadText(c, 9, "enemyAttack");
    wavePercent = ReadText(c, 10, "wavePercent");
    item_amount = ReadText(c, 11, "item_amount");
    // Counts beyond the limit are refused as the row loads; a malformed list is left to the
    // table check, which names the level.
    if (auto items = GetItemAmount()) {
        long long total = 0;
        for (const auto& [id, count] : *items) total += count;
        if (auto over =
                engine::DataLimits::Check("item_amount: a prop count of", static_cast<double>(total),
                                          static_cast<double>(engine::DataLimits::Current().maxLevelProps)))
            throw ModelCellError(11, *over);
    }
}

std::optional<double> LevelModel::FirstValue(const std::string& list) {
    std::string_view s = list;
    return TableText::ParseDouble(s.substr(0, s.find('/')));
}

std::optional<std::vector<std::pair<int, int>>> LevelModel::GetItemAmount() const {
    std::vector<std::pair<int, int>> result;
    if (TableText::Trim(item_amount).empty()) return result;
    std::vector<std::string_view> entries;
    TableText::SplitCells(item_amount, "/", entries);
    for (std::string_view e : entries) {
        // The first part is the id and the last part the count, as the game reads them.
        const auto first = e.find('_');
        const auto last = e.rfind('_');
        if (first == std::string_view::npos) return std::nullopt;
        auto id = TableText::ParseInt32(e.substr(0, first));
        auto count = TableText::ParseInt32(e.substr(last + 1));
        if (!id || !count || *count < 0) return std::nullopt;
        result.emplace_back(*id, *count);
    }
    return result;
}

}  // namespace Tables
