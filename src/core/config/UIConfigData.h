#pragma once
#include <utility>
#include <vector>

#include "framework/resources/UIResourceItemData.h"

namespace engine {
class FieldReader;
}

/// Panel entries by id, in the order of the UI list.
using UiResourceTable = std::vector<std::pair<int, NorkCore::UIResourceItemData>>;

/// The UI list ("Config/ui_list_data"): every panel the game loads at startup.
class UIConfigData {
public:
    std::vector<NorkCore::UIResourceItemData> UiResourceItemDatas;

    /// A new table from panel id to entry, in list order; a repeated id keeps its first entry.
    UiResourceTable GetUiResourceItemDatas() const;

    /// Reads the list; a repeated panel id is refused (throws TemplateError naming the id).
    void Read(const engine::FieldReader& f);
};
