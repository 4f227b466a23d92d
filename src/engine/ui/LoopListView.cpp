/*
 * Shows a long list with item objects only for the entries in or near the viewport, recycling them
 * through pools kept per template. The scroll offset is read from the content rect's position;
 * entry sizes and paddings give the start of each entry, and from these UpdateShown decides which
 * entries need an item and asks the provider for them. Placing an item can correct the stored
 * sizes, which moves later entries and changes the content length. InitListView must come first,
 * as the other entry points that move or refresh the list do nothing before it. LateUpdate then
 * follows the scrolling and eases towards a snap target.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

ScrollRect* LoopListView::scroll() const {
    return gameObject().GetComponent<ScrollRect>();
}

RectTransform* LoopListView::content() const {
    ScrollRect* s = scroll();
    return s ? s->content() : nullptr;
}

float LoopListView::ViewportLength() const {
    ScrollRect* s = scroll();
    RectTransform* v = s ? s->viewport() : nullptr;
    if (!v) return 0.0f;
    Rect r = v->rect();
    return arrangement == Arrangement::LeftToRight ? r.width : r.height;
}

float LoopListView::ItemSize(int index) const {
    if (index < 0 || index >= _count) return 0.0f;
    return _sizes[static_cast<std::size_t>(index)];
}

// Rebuilds the running sums only when marked dirty, so code that changes `_count`, `_sizes` or
// `_paddings` must set `_startsDirty`. Padding follows every entry but the last: three entries of
// 100 with 10 between them start at 0, 110 and 220. The extra element at `_count` holds the end,
// 320, which serves as the content length.
float LoopListView::ItemStart(int index) const {
    if (_startsDirty) {
        _starts.assign(static_cast<std::size_t>(_count) + 1, 0.0f);
        float at = 0;
        for (int i = 0; i < _count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            _starts[k] = at;
            at += _sizes[k] + (i + 1 < _count ? itemPadding + _paddings[k] : 0.0f);
        }
        _starts[static_cast<std::size_t>(_count)] = at;
        _startsDirty = false;
    }
    index = std::clamp(index, 0, _count);
    return _starts[static_cast<std::size_t>(index)];
}

float LoopListView::ContentLength() const {
    return ItemStart(_count);
}

// Scrolling forward moves the content left (negative x) or up (positive y); the sign is turned so
// that the offset grows from 0 either way.
float LoopListView::scrollOffset() const {
    RectTransform* c = content();
    if (!c) return 0.0f;
    return arrangement == Arrangement::LeftToRight ? -c->anchoredPosition().x : c->anchoredPosition().y;
}

float LoopListView::ClampOffset(float offset) const {
    // Content shorter than the viewport gives a maximum of 0, which pins the list to its start.
    float maxOffset = std::max(0.0f, ContentLength() - ViewportLength());
    return std::clamp(offset, 0.0f, maxOffset);
}

void LoopListView::SetScrollOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (arrangement == Arrangement::LeftToRight) {
        p.x = -offset;
    } else {
        p.y = offset;
    }
    if (!(p == c->anchoredPosition())) c->SetAnchoredPosition(p);
}

// Anchors and pivot sit on the edge where the list starts, so a change of length extends the far
// end and leaves the offset alone. The cross axis stretches with the parent, hence its size delta
// of 0.
void LoopListView::SetupContent() {
    RectTransform* c = content();
    if (!c) return;
    float len = ContentLength();
    if (arrangement == Arrangement::LeftToRight) {
        c->SetAnchorMin({0, 0});
        c->SetAnchorMax({0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({len, 0});
        c->SetAnchoredPosition({-scrollOffset(), 0});
    } else {
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, len});
        c->SetAnchoredPosition({0, scrollOffset()});
    }
}

void LoopListView::InitListView(int itemTotalCount, ItemProvider provider) {
    if (!scroll() || !content()) {
        Log::Error("LoopListView '{}': needs a ScrollRect with a content rect on its object", name());
        return;
    }
    _provider = std::move(provider);
    _inited = true;
    _count = std::max(0, itemTotalCount);
    // Every entry starts with the default size, so the content has a length before any item
    // exists. Place corrects the sizes as items are made.
    _sizes.assign(static_cast<std::size_t>(_count), defaultItemSize);
    _paddings.assign(static_cast<std::size_t>(_count), _defaultPadding);
    _startsDirty = true;
    SetScrollOffset(0);
    Rebuild();
}

void LoopListView::SetListItemCount(int itemTotalCount, bool resetPos) {
    if (!_inited) return;
    float offset = resetPos ? 0.0f : scrollOffset();
    _count = std::max(0, itemTotalCount);
    // Entries that remain keep the sizes learnt for them; new ones get the defaults. The starts
    // must be marked dirty before SetupContent and ClampOffset, which both depend on the new
    // content length.
    _sizes.resize(static_cast<std::size_t>(_count), defaultItemSize);
    _paddings.resize(static_cast<std::size_t>(_count), _defaultPadding);
    _startsDirty = true;
    if (_snapTarget >= _count) _snapTarget = -1;
    SetupContent();
    SetScrollOffset(ClampOffset(offset));
    Rebuild();
}

// Sends all shown items back to the pools and asks the provider for them again. The nearest entry
// is updated last because its callback needs the shown item.
void LoopListView::Rebuild() {
    SetupContent();
    UpdateShown(true);
    UpdateNearest();
}

void LoopListView::RefreshAllShownItem() {
    if (_inited) UpdateShown(true);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
    if (!_inited || _count == 0) return;
    index = std::clamp(index, 0, _count - 1);
    // Leftover velocity or an earlier snap target would otherwise carry the list away from the new
    // position.
    if (ScrollRect* s = scroll()) s->StopMovement();
    _snapTarget = -1;
    // A positive `offset` leaves that much room before the item: a start of 330 with offset 20
    // scrolls to 310, within the limits.
    SetScrollOffset(ClampOffset(ItemStart(index) - offset));
    UpdateShown(false);
    UpdateNearest();
}

// Only records the target; LateUpdate does the moving, provided snapping is enabled, and a drag
// cancels it.
void LoopListView::SetSnapTargetItemIndex(int index) {
    if (!_inited || _count == 0) return;
    _snapTarget = std::clamp(index, 0, _count - 1);
}

// Takes the most recently recycled live item of the template, or makes one. A pooled item comes
// back as its last use left it, so the provider has to fill in everything that depends on the
// entry.
LoopListViewItem* LoopListView::NewListViewItem(std::string_view templateName) {
    auto poolIt = _pool.find(templateName);
    if (poolIt != _pool.end()) {
        auto& pool = poolIt->second;
        while (!pool.empty()) {
            Ref<LoopListViewItem> r = pool.back();
            pool.pop_back();
            // Items destroyed while pooled yield null here and are dropped.
            if (LoopListViewItem* item = r.Get()) {
                item->gameObject().SetActive(true);
                return item;
            }
        }
    }
    auto it = std::find_if(itemTemplates.begin(), itemTemplates.end(),
                           [templateName](const ItemTemplate& t) { return t.name == templateName; });
    if (it == itemTemplates.end()) {
        Log::Error("LoopListView '{}': no item template named '{}'", name(), templateName);
        return nullptr;
    }
    GameObject* go = nullptr;
    // The template's own `make` takes precedence over the factory shared through UiSystem, which
    // gets the path, or the name when the path is empty.
    if (it->make) {
        go = it->make(content());
    } else if (const auto& factory = UiSystem::Get().templateFactory()) {
        go = factory(it->path.empty() ? it->name : it->path, content());
    }
    if (!go) {
        Log::Error("LoopListView '{}': item template '{}' could not be made", name(), templateName);
        return nullptr;
    }
    if (&go->transform() != content() && go->transform().parent() != content())
        go->transform().SetParent(content(), false);
    auto* item = go->GetComponent<LoopListViewItem>();
    if (!item) item = &go->AddComponent<LoopListViewItem>();
    // This name is the key under which Recycle pools the item, so it must stay equal to the
    // template's name.
    item->ItemPrefabName = std::string(templateName);
    item->Padding = it->padding;
    item->ParentListView = this;
    go->SetActive(true);
    return item;
}

// Index -1 keeps a pooled item from matching a lookup by entry. The caller has to take it out of
// `_shown`.
void LoopListView::Recycle(LoopListViewItem& item) {
    item.ItemIndex = -1;
    item.gameObject().SetActive(false);
    _pool[item.ItemPrefabName].emplace_back(&item);
}

void LoopListView::Place(LoopListViewItem& item, int index) {
    auto* rt = AsRect(item.transform());
    if (!rt) return;
    Vector2 size = rt->sizeDelta();
    float along = arrangement == Arrangement::LeftToRight ? size.x : size.y;
    const auto k = static_cast<std::size_t>(index);
    if (along > 0 && !_sizeLearnt) {
        // Until an item has been made, entries have the default size and padding; the first real
        // item gives both to every entry not made yet (lists of one template are uniform).
        _sizeLearnt = true;
        defaultItemSize = along;
        _defaultPadding = item.Padding;
        std::fill(_sizes.begin(), _sizes.end(), along);
        std::fill(_paddings.begin(), _paddings.end(), item.Padding);
        _startsDirty = true;
        SetupContent();
    } else if ((along > 0 && std::fabs(along - _sizes[k]) > 0.01f) ||
               std::fabs(item.Padding - _paddings[k]) > 0.01f) {
        if (along > 0) _sizes[k] = along;
        _paddings[k] = item.Padding;
        _startsDirty = true;
        SetupContent();
    }
    // The start is read only after the sizes are settled. The pivot terms make the result
    // independent of the item's pivot: start 330, height 100 and pivot y 0.5 give y -380, and
    // across the list the item is centred.
    float start = ItemStart(index);
    Vector2 pv = rt->pivot();
    if (arrangement == Arrangement::LeftToRight) {
        rt->SetAnchorMin({0, 0.5f});
        rt->SetAnchorMax({0, 0.5f});
        rt->SetAnchoredPosition({start + size.x * pv.x, (pv.y - 0.5f) * size.y});
    } else {
        rt->SetAnchorMin({0.5f, 1});
        rt->SetAnchorMax({0.5f, 1});
        rt->SetAnchoredPosition({(pv.x - 0.5f) * size.x, -(start + size.y * (1 - pv.y))});
    }
}

// Works in two steps: recycle what is out of range (or everything, on a refresh), then fill the
// gaps. Recycling first lets the provider reuse those same objects for the new entries.
void LoopListView::UpdateShown(bool refreshAll) {
    float offset = scrollOffset();
    float view = ViewportLength();
    // Offset 500, a viewport of 600 and a margin of 100 cover 400 to 1200.
    float lo = offset - cacheMargin, hi = offset + view + cacheMargin;

    std::vector<Ref<LoopListViewItem>> keep;
    for (auto& r : _shown) {
        LoopListViewItem* item = r.Get();
        if (!item) continue;
        int i = item->ItemIndex;
        bool inRange = i >= 0 && i < _count && ItemStart(i) + ItemSize(i) >= lo && ItemStart(i) <= hi;
        if (refreshAll || !inRange) {
            Recycle(*item);
        } else {
            keep.push_back(r);
        }
    }
    _shown = std::move(keep);
    if (_count == 0) return;

    // First entry that reaches into the range, by binary search over the starts.
    int first = 0;
    {
        // Finds the first entry whose end is at or past `lo`, or the last entry if none is. It
        // needs at least one entry, which the return above ensures.
        int a = 0, b = _count - 1;
        while (a < b) {
            int m = (a + b) / 2;
            if (ItemStart(m) + ItemSize(m) < lo)
                a = m + 1;
            else
                b = m;
        }
        first = a;
    }
    // The start is looked up anew on every pass because Place may change sizes: if items turn out
    // shorter than the default, more of them fit and the loop goes on.
    for (int i = first; i < _count && ItemStart(i) <= hi; ++i) {
        if (GetShownItemByItemIndex(i)) continue;
        LoopListViewItem* item = _provider ? _provider(*this, i) : nullptr;
        // An entry for which the provider returns null stays empty and is asked for again on the
        // next update.
        if (!item) continue;
        item->ItemIndex = i;
        item->ParentListView = this;
        if (!item->gameObject().activeSelf()) item->gameObject().SetActive(true);
        Place(*item, i);
        _shown.emplace_back(item);
    }
    // New items were appended behind the kept ones; sorting makes GetShownItemByIndex count in
    // list order.
    std::sort(_shown.begin(), _shown.end(),
              [](const Ref<LoopListViewItem>& a, const Ref<LoopListViewItem>& b) {
                  return a->ItemIndex < b->ItemIndex;
              });
    // Sizes learnt from new items may have moved later entries.
    for (auto& r : _shown) Place(*r, r->ItemIndex);
}

LoopListViewItem* LoopListView::GetShownItemByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(_shown.size())) return nullptr;
    return _shown[static_cast<std::size_t>(i)].Get();
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int itemIndex) const {
    for (const auto& r : _shown) {
        if (LoopListViewItem* item = r.Get(); item && item->ItemIndex == itemIndex) return item;
    }
    return nullptr;
}

// Finds the offset at which the item's snap point meets the viewport's. With start 330, size 100,
// viewport 300 and both pivots centred it is 330 + 50 - 150 = 230. Clamping means entries near the
// ends may stop short of the snap point. The y pivots are flipped because offsets run downwards.
float LoopListView::SnapOffsetFor(int index) const {
    float itemPoint = arrangement == Arrangement::LeftToRight ? itemSnapPivot.x : 1 - itemSnapPivot.y;
    float viewPoint = arrangement == Arrangement::LeftToRight ? viewportSnapPivot.x : 1 - viewportSnapPivot.y;
    return ClampOffset(ItemStart(index) + ItemSize(index) * itemPoint - ViewportLength() * viewPoint);
}

int LoopListView::NearestIndex() const {
    if (_count == 0) return -1;
    float itemPoint = arrangement == Arrangement::LeftToRight ? itemSnapPivot.x : 1 - itemSnapPivot.y;
    float viewPoint = arrangement == Arrangement::LeftToRight ? viewportSnapPivot.x : 1 - viewportSnapPivot.y;
    float snap = scrollOffset() + ViewportLength() * viewPoint;
    int best = 0;
    float bestDist = INFINITY;
    for (int i = 0; i < _count; ++i) {
        float d = std::fabs(ItemStart(i) + ItemSize(i) * itemPoint - snap);
        // The strict comparison gives a tie to the lower index.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
        // Tested after the comparison, so the first entry beyond the snap point is still
        // considered.
        if (ItemStart(i) > snap) break;
    }
    return best;
}

// Stores signed distances, positive for items further along than the snap point. They describe the
// scroll position at the time of the call.
void LoopListView::UpdateAllShownItemSnapData() {
    float itemPoint = arrangement == Arrangement::LeftToRight ? itemSnapPivot.x : 1 - itemSnapPivot.y;
    float viewPoint = arrangement == Arrangement::LeftToRight ? viewportSnapPivot.x : 1 - viewportSnapPivot.y;
    float snap = scrollOffset() + ViewportLength() * viewPoint;
    for (auto& r : _shown) {
        if (LoopListViewItem* item = r.Get()) {
            item->DistanceWithViewPortSnapCenter =
                ItemStart(item->ItemIndex) + ItemSize(item->ItemIndex) * itemPoint - snap;
        }
    }
}

void LoopListView::UpdateNearest() {
    int nearest = NearestIndex();
    if (nearest == _nearest) return;
    // Stored before the callback, so a callback that moves the list compares against the new
    // value. If the entry has no shown item, the change is recorded without a call.
    _nearest = nearest;
    if (nearest < 0 || !onSnapNearestChanged) return;
    if (LoopListViewItem* item = GetShownItemByItemIndex(nearest)) onSnapNearestChanged(*this, *item);
}

void LoopListView::LateUpdate() {
    if (!_inited) return;
    ScrollRect* s = scroll();
    float dt = Time::unscaledDeltaTime();
    // Runs before the snapping checks so that plain scrolling also brings in items when snapping
    // is off.
    UpdateShown(false);
    UpdateNearest();
    if (!itemSnapEnable || !s || _count == 0 || dt <= 0) return;
    if (s->isDragging()) {
        _snapTarget = -1;
        return;
    }
    Vector2 v = s->velocity();
    float speed = std::fabs(arrangement == Arrangement::LeftToRight ? v.x : v.y);
    if (_snapTarget < 0) {
        // Lets a fling slow down by itself before a target is chosen.
        if (speed > snapVelocityThreshold) return;
        float target = SnapOffsetFor(_nearest);
        // A list already at rest on its target gets no new one, so onSnapItemFinished is not
        // raised again every frame.
        if (std::fabs(target - scrollOffset()) < 0.01f) return;
        _snapTarget = _nearest;
    }
    s->StopMovement();
    float target = SnapOffsetFor(_snapTarget);
    float offset = scrollOffset();
    // Exponential easing covers the same share of the distance over a given time whatever the
    // frame rate: speed 10 and dt 0.1 give k of about 0.63, so 100 units shrink to about 37.
    float k = 1.0f - std::exp(-snapSpeed * dt);
    float next = offset + (target - offset) * k;
    // Easing only approaches the target, so the last half unit is jumped to land on it exactly.
    bool done = std::fabs(target - next) < 0.5f;
    SetScrollOffset(done ? target : next);
    UpdateShown(false);
    UpdateNearest();
    if (done) {
        int finished = _snapTarget;
        // Cleared before the callback, so a new target set from there is kept.
        _snapTarget = -1;
        if (onSnapItemFinished) {
            if (LoopListViewItem* item = GetShownItemByItemIndex(finished)) onSnapItemFinished(*this, *item);
        }
    }
}

// Drops the references only; the item objects are not destroyed here.
void LoopListView::OnDestroy() {
    _shown.clear();
    _pool.clear();
}

}  // namespace engine::ui
