#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect;

/// A scrolling list of any number of entries that keeps only the items in view (plus a margin)
/// as objects, reusing them as the list scrolls. Items are copies of named item templates, made
/// by the owner's provider; the list can snap the entry nearest a snap point into place, report
/// when that entry changes, and give each shown item's distance from the snap point. Sits on
/// the object of a ScrollRect, whose content holds the items.
class LoopListView : public Component {
public:
    enum class Arrangement { LeftToRight, TopToBottom };
    /// A template by name: a resource path (made through the UI's template factory) or a code factory.
    struct ItemTemplate {
        std::string name;
        std::string path;
        /// Extra space after each item of this template, on top of the list's `itemPadding`.
        float padding = 0.0f;
        std::function<GameObject*(Transform* parent)> make;
    };
    /// Returns the item for entry `index` (usually from NewListViewItem), or null to show nothing there.
    using ItemProvider = std::function<LoopListViewItem*(LoopListView&, int index)>;
    using ItemHandler = std::function<void(LoopListView&, LoopListViewItem&)>;

    std::string_view TypeName() const override { return "LoopListView"; }

    Arrangement arrangement = Arrangement::LeftToRight;
    std::vector<ItemTemplate> itemTemplates;
    /// Space between neighbouring items; an item's own `Padding` (its template's) adds to the
    /// space after it. Nothing follows the last item.
    float itemPadding = 0.0f;
    /// Size along the list of an entry whose item has not been made yet.
    float defaultItemSize = 100.0f;
    bool itemSnapEnable = true;
    /// Snap point as a fraction of the viewport (x from the left, y from the bottom), and the
    /// point of each item that is brought to it.
    Vector2 viewportSnapPivot{0.5f, 0.5f};
    Vector2 itemSnapPivot{0.5f, 0.5f};
    /// How fast a snap closes the gap (per second, exponential).
    float snapSpeed = 12.0f;
    /// Snapping waits until the scroll speed falls below this (canvas units per second).
    float snapVelocityThreshold = 300.0f;
    /// Extra length beyond each end of the viewport in which items are kept.
    float cacheMargin = 50.0f;

    /// Notified with the item nearest the snap point whenever that entry changes.
    ItemHandler onSnapNearestChanged;
    /// Notified when a snap has settled.
    ItemHandler onSnapItemFinished;

    /// Starts the list with `itemTotalCount` entries at the start; `provider` makes each shown item.
    void InitListView(int itemTotalCount, ItemProvider provider);
    /// Changes the number of entries; the scroll position stays unless `resetPos` (within range).
    void SetListItemCount(int itemTotalCount, bool resetPos = false);
    /// Asks the provider again for every shown entry.
    void RefreshAllShownItem();
    /// Scrolls at once so entry `index` starts `offset` units after the viewport's start.
    void MovePanelToItemIndex(int index, float offset);
    /// Snaps (animated) to entry `index`.
    void SetSnapTargetItemIndex(int index);
    /// A pooled or new item from the template `templateName`; null (logged) when unknown.
    LoopListViewItem* NewListViewItem(std::string_view templateName);
    /// Computes DistanceWithViewPortSnapCenter of every shown item.
    void UpdateAllShownItemSnapData();

    int ItemTotalCount() const { return _count; }
    int ShownItemCount() const { return static_cast<int>(_shown.size()); }
    /// The `i`-th shown item in list order, or null.
    LoopListViewItem* GetShownItemByIndex(int i) const;
    /// The shown item of entry `itemIndex`, or null.
    LoopListViewItem* GetShownItemByItemIndex(int itemIndex) const;
    /// The entry nearest the snap point, or -1 with no entries.
    int CurSnapNearestItemIndex() const { return _nearest; }
    /// How far the list is scrolled: distance from the content's start to the viewport's start.
    float scrollOffset() const;
    bool isSnapping() const { return _snapTarget >= 0; }
    /// Where entry `index` starts along the list.
    float ItemStart(int index) const;
    float ItemSize(int index) const;
    float ContentLength() const;
    float ViewportLength() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    ScrollRect* scroll() const;
    RectTransform* content() const;
    void SetupContent();
    void SetScrollOffset(float offset);
    float ClampOffset(float offset) const;
    float SnapOffsetFor(int index) const;
    int NearestIndex() const;
    void UpdateShown(bool refreshAll);
    void Place(LoopListViewItem& item, int index);
    void Recycle(LoopListViewItem& item);
    void UpdateNearest();
    void Rebuild();

    int _count = 0;
    ItemProvider _provider;
    std::vector<float> _sizes;
    /// Each entry's own padding (its item's template), learnt like its size.
    std::vector<float> _paddings;
    float _defaultPadding = 0.0f;
    /// Entry starts, worked out again on the first read after a size or padding changed.
    mutable std::vector<float> _starts;
    mutable bool _startsDirty = true;
    std::vector<Ref<LoopListViewItem>> _shown;
    std::map<std::string, std::vector<Ref<LoopListViewItem>>, std::less<>> _pool;
    int _nearest = -1;
    int _snapTarget = -1;
    bool _inited = false;
    bool _sizeLearnt = false;
};

}  // namespace engine::ui
