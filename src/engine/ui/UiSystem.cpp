#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StructureVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// These two are set and cleared together: `gCached` belongs to `gCachedContext` and to no other
// context.
Context* gCachedContext = nullptr;
UiSystem* gCached = nullptr;
}  // namespace

UiSystem& UiSystem::Get() {
    Context& ctx = Context::Current();
    // Switching to another context, or destroying the cached system, forces a new lookup.
    if (&ctx != gCachedContext || !gCached) {
        gCached = &ctx.Service<UiSystem>();
        gCachedContext = &ctx;
    }
    return *gCached;
}

UiSystem* UiSystem::Find() {
    return Context::HasCurrent() ? &Get() : nullptr;
}

UiSystem::~UiSystem() {
    // Without this, a later context at the same address would match the cache and get a dangling
    // pointer.
    if (gCached == this) {
        gCached = nullptr;
        gCachedContext = nullptr;
    }
}

UiSystem::UiSystem() {
    Context::Current().AddFrameHook(FramePhase::Render, 90, [this] {
        FollowScreen();
        UpdateLayout();
    });
}

UiSystem::Stamp UiSystem::stamp() const {
    return {_version, StructureVersion::value()};
}

UiSystem::Stamp UiSystem::hitStamp() const {
    return {_hitVersion, StructureVersion::value()};
}

void UiSystem::SetScreenSize(Vector2 size) {
    _screenHeld = true;
    ApplyScreenSize(size);
}

void UiSystem::FollowScreen() {
    if (_screenHeld) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (screen.x > 0 && screen.y > 0) ApplyScreenSize(screen);
}

void UiSystem::ApplyScreenSize(Vector2 size) {
    if (size == _screen) return;
    _screen = size;
    MarkDirty();
    for (Canvas* c : rootCanvases()) c->UpdateRootRect();
}

// Adding a canvas twice has no effect and leaves the version alone.
void UiSystem::AddCanvas(Canvas* canvas) {
    for (const auto& r : _canvases) {
        if (r.Get() == canvas) return;
    }
    _canvases.emplace_back(canvas);
    MarkDirty();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Also sweeps out references whose canvas no longer exists.
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
    MarkDirty();
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c && c->isActiveAndEnabled() && !c->gameObject().IsDestroyQueued()) out.push_back(c);
    }
    // A canvas that was removed and added again sits at the end of `_canvases`, so creation order
    // is restored from the sequence number.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sequence() < b->sequence(); });
    return out;
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases()) {
        if (c->isRootCanvas()) out.push_back(c);
    }
    return out;
}

void UiSystem::SetEventSystem(EventSystem* es) {
    _eventSystem = es;
}

EventSystem* UiSystem::eventSystem() const {
    return _eventSystem.Get();
}

// UiRenderer::Init reads this set once; characters registered later reach the atlas when a text
// first draws them.
void UiSystem::RegisterGlyphs(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8)) _glyphs.insert(c);
}

// Works from parent to child, because a child's rect depends on its parent's. An inactive object,
// one queued for destruction or one without a rect ends the descent for its whole subtree.
void UiSystem::LayoutNode(Transform& t) {
    GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.IsDestroyQueued()) return;
    auto* rt = AsRect(t);
    if (!rt) return;
    for (ILayoutController* lc : rt->parts().layout) {
        // Every controller listed here must also be a Component, as the cast result is used
        // directly.
        if (dynamic_cast<Component*>(lc)->enabled()) lc->SetLayout();
    }
    // Comes after the controllers so that the plain transform picks up what they set.
    rt->SyncLocalPosition();
    for (Transform* child : t.children()) LayoutNode(*child);
}

void UiSystem::NoteMoved(RectTransform& rect, bool reachable) {
    ++_version;
    if (reachable) ++_hitVersion;
    if (_moved.size() < 64) {
        _moved.push_back(&rect);
    } else {
        _movedOverflow = true;
    }
}

bool UiSystem::SyncMoved() {
    // The last pass changed nothing and the structure is the same (so every rect noted is alive).
    for (RectTransform* rt : _moved) {
        // A root canvas is placed by the pass; a parent's layout group places its children.
        RectTransform* parent = rt->parentRectTransform();
        if (!parent) return false;
        for (ILayoutController* lc : parent->parts().layout) {
            if (dynamic_cast<Component*>(lc)->enabled()) return false;
        }
    }
    const std::vector<Canvas*> roots = rootCanvases();
    for (RectTransform* rt : _moved) {
        // Only where the whole pass would reach it.
        for (Transform* t = rt; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!go.activeSelf() || go.IsDestroyQueued() || !t->isRectTransform()) break;
            if (std::any_of(roots.begin(), roots.end(), [t](Canvas* c) { return &c->transform() == t; })) {
                rt->SyncLocalPosition();
                break;
            }
        }
    }
    return true;
}

void UiSystem::UpdateLayout() {
    const Stamp before = stamp();
    if (before == _laidOutAt) return;
    // Since a pass that changed nothing, only anchored positions changed: every other rect's
    // layout is the same, and a moved rect's children depend on its size, not its place.
    const bool onlyMoves = _laidOutAt.ui != 0 && before.scene == _laidOutAt.scene &&
                           _settings == _settingsAtLayout && !_movedOverflow;
    if (!onlyMoves || !SyncMoved()) {
        for (Canvas* c : rootCanvases()) {
            c->UpdateRootRect();
            LayoutNode(c->transform());
        }
    }
    _moved.clear();
    _movedOverflow = false;
    // A pass that moved something runs again next time: a group sized from its children may
    // settle over more than one pass, as it did when every frame laid out.
    if (stamp() == before) {
        _laidOutAt = before;
        _settingsAtLayout = _settings;
    } else {
        _laidOutAt = {};
    }
}

namespace {

// A run of items that is sorted as one: one batch per root canvas and one per nested canvas that
// overrides sorting.
struct Batch {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;
    bool raycastable = true;
    std::vector<UiDrawItem> items;
};

struct Walk {
    std::vector<Batch>& batches;
    /// The root canvas's rect on screen: nothing of it is drawn or hit beyond it.
    Rect rootClip;

    void Node(Transform& t, const Affine2& parentToScreen, const Rect& parentRect, GroupState group,
              Rect clip, bool clipped, std::size_t batch, bool isRoot) {
        GameObject& go = t.gameObject();
        if (!go.activeSelf() || go.IsDestroyQueued()) return;
        auto* rt = AsRect(t);
        if (!rt) return;
        Vector3 s = rt->localScale();
        Affine2 toScreen;
        Rect local;
        if (isRoot) {
            Vector3 lp = rt->localPosition();
            toScreen = {{lp.x, lp.y}, {s.x, s.y}};
            local = rt->rect();
        } else {
            // Inline form of RectTransform::rect()/PivotInParent() with the parent's rect at hand.
            Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), pv = rt->pivot(), sd = rt->sizeDelta();
            Vector2 size{parentRect.width * (amax.x - amin.x) + sd.x,
                         parentRect.height * (amax.y - amin.y) + sd.y};
            Vector2 a{amin.x + (amax.x - amin.x) * pv.x, amin.y + (amax.y - amin.y) * pv.y};
            Vector2 ap = rt->anchoredPosition();
            Vector2 pivotPos{parentRect.x + parentRect.width * a.x + ap.x,
                             parentRect.y + parentRect.height * a.y + ap.y};
            toScreen = parentToScreen.Then(pivotPos, {s.x, s.y});
            local = {-size.x * pv.x, -size.y * pv.y, size.x, size.y};
        }

        const UiParts& parts = rt->parts();
        if (CanvasGroup* g = parts.group; g && g->enabled()) {
            if (g->ignoreParentGroups()) group = GroupState{};
            group.alpha *= g->alpha();
            group.interactable = group.interactable && g->interactable();
            group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts();
        }
        if (Canvas* cv = parts.canvas; cv && !isRoot && cv->enabled() && cv->overrideSorting()) {
            Batch b;
            b.canvas = cv;
            b.sortingOrder = cv->sortingOrder();
            b.sequence = cv->sequence();
            b.raycastable = go.GetComponent<GraphicRaycaster>() != nullptr;
            batches.push_back(std::move(b));
            batch = batches.size() - 1;
            clip = rootClip;
            clipped = true;
        }
        bool hasMask = parts.mask && parts.mask->enabled();
        bool hideGraphic = hasMask && parts.hidesGraphic;
        Rect screenRect = toScreen.Apply(local);
        for (Graphic* gr : parts.graphics) {
            if (!gr->enabled()) continue;
            UiDrawItem item;
            item.graphic = gr;
            item.screenRect = screenRect;
            item.scale = toScreen.scale;
            item.groupAlpha = hideGraphic ? 0.0f : group.alpha;
            item.clip = clip;
            item.clipped = clipped;
            item.blocksRaycasts = group.blocksRaycasts;
            item.raycastable = batches[batch].raycastable;
            item.sortingOrder = batches[batch].sortingOrder;
            batches[batch].items.push_back(item);
        }
        if (hasMask) {
            clip = clipped ? clip.Intersect(screenRect) : screenRect;
            clipped = true;
        }
        for (Transform* child : t.children())
            Node(*child, toScreen, local, group, clip, clipped, batch, false);
    }
};

/// Where a root canvas lies on the screen (its rect scaled about its position).
Rect RootRectOnScreen(Canvas& canvas) {
    auto* rt = AsRect(canvas.transform());
    if (!rt) return {};
    const Vector3 lp = rt->localPosition();
    const Vector3 s = rt->localScale();
    const Rect r = rt->rect();
    return {lp.x + r.x * s.x, lp.y + r.y * s.y, r.width * s.x, r.height * s.y};
}

}  // namespace

const UiFrame& UiSystem::BuildFrame() {
    UpdateLayout();
    const Stamp now = stamp();
    if (now == _frameAt) return _frame;
    std::vector<Batch> batches;
    Walk walk{batches, {}};
    for (Canvas* c : rootCanvases()) {
        Batch b;
        b.canvas = c;
        b.sortingOrder = c->sortingOrder();
        b.sequence = c->sequence();
        b.raycastable = c->gameObject().GetComponent<GraphicRaycaster>() != nullptr;
        batches.push_back(std::move(b));
        walk.rootClip = RootRectOnScreen(*c);
        walk.Node(c->transform(), {}, {}, GroupState{}, walk.rootClip, true, batches.size() - 1, true);
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
    _frame.items.clear();
    for (auto& b : batches) {
        for (auto& item : b.items) _frame.items.push_back(item);
    }
    _frameAt = stamp() == now ? now : Stamp{};
    return _frame;
}

std::vector<RaycastResult> UiSystem::Raycast(Vector2 screen) {
    return Raycast(BuildFrame(), screen);
}

// Reads the graphics through the frame's raw pointers, so the frame must not be used after any of
// them is destroyed.
std::vector<RaycastResult> UiSystem::Raycast(const UiFrame& frame, Vector2 screen) {
    std::vector<RaycastResult> out;
    // The decrement sits in the test because the index is unsigned and could never drop below 0.
    for (std::size_t i = frame.items.size(); i-- > 0;) {
        const UiDrawItem& item = frame.items[i];
        if (!item.raycastable || !item.blocksRaycasts || !item.graphic->raycastTarget()) continue;
        if (!item.screenRect.Contains(screen)) continue;
        if (item.clipped && !item.clip.Contains(screen)) continue;
        RaycastResult r;
        r.gameObject = &item.graphic->gameObject();
        r.graphic = item.graphic;
        r.sortingOrder = item.sortingOrder;
        // The position in the draw list serves as depth, so a larger value lies further on top.
        r.depth = static_cast<int>(i);
        r.screenPosition = screen;
        out.push_back(r);
    }
    return out;
}

}  // namespace engine::ui
