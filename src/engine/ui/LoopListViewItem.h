#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {

class LoopListView;

/// One shown entry of a LoopListView (on the root of each item copy); items are recycled, so
/// `ItemIndex` changes as the list scrolls.
class LoopListViewItem : public Component {
public:
    std::string_view TypeName() const override { return "LoopListViewItem"; }

    /// The entry this item shows now; -1 while parked in the pool.
    int ItemIndex = -1;
    /// Free for the list's owner (an id of the data shown).
    int ItemId = -1;
    /// Set by the owner once it has set up a fresh item (an item is set up once, then reused).
    bool IsInitHandlerCalled = false;
    /// Distance of the item's snap point from the viewport's snap point along the list, in
    /// canvas units; positive after it (right of it, or below it). Updated by UpdateAllShownItemSnapData.
    float DistanceWithViewPortSnapCenter = 0.0f;
    /// The name of the item template it was made from.
    std::string ItemPrefabName;
    /// Extra space after this item.
    float Padding = 0.0f;
    LoopListView* ParentListView = nullptr;
};

}  // namespace engine::ui
