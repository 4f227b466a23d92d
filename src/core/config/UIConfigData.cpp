/*
 * Reads the panel list from its record and offers it as a table keyed by id. Read refuses a
 * repeated id, while the table builder tolerates one, since the list is a public field that can be
 * filled without Read.
 */
#include "core/config/UIConfigData.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/assets/FieldReader.h"

UiResourceTable UIConfigData::GetUiResourceItemDatas() const {
    UiResourceTable table;
    for (const auto& item : UiResourceItemDatas) {
        // A linear search keeps the table in list order, which a sorted map would lose. With ids
        // 3, 7, 3 the result holds 3 and 7, with the first entry for 3.
        bool known =
            std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == item.Id; });
        if (!known) table.emplace_back(item.Id, item);
    }
    return table;
}

void UIConfigData::Read(const engine::FieldReader& f) {
    // Cleared first, so reading into a used object replaces its list instead of appending to it.
    UiResourceItemDatas.clear();
    std::set<int> ids;
    for (const auto& entry : f.Children("UiResourceItemDatas")) {
        NorkCore::UIResourceItemData item;
        item.Id = entry.Int("Id");
        int location = entry.Int("Location", 0);
        if (location < 0 || location > 255) entry.Fail("Location", "expected 0 to 3");
        item.Location = static_cast<std::uint8_t>(location);
        item.Path = entry.String("Path");
        item.IsPreLoad = entry.Bool("IsPreLoad", false);
        // `insert` reports false for an id already seen in this read, so ids 3, 7, 3 fail at the
        // third entry.
        if (!ids.insert(item.Id).second)
            entry.Fail("Id", fmt::format("panel id {} is listed twice", item.Id));
        UiResourceItemDatas.push_back(std::move(item));
    }
}
