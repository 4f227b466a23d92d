/*
 * Measures and places the children of a row or column with one piece of code, by working along a
 * main axis (the direction of the list) and a cross axis. Measuring recurses: a group asks each
 * child for its preferred size, and a child that is itself a group asks its own children. Placing
 * first sizes the children, then shares out or aligns the spare room, then writes their anchors,
 * sizes and positions. Both use the same child filter, so they agree on which children take up
 * room.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

std::vector<RectTransform*> LayoutChildren(const Transform& t) {
    std::vector<RectTransform*> out;
    for (Transform* c : t.children()) {
        if (!c->gameObject().activeSelf() || c->gameObject().IsDestroyQueued()) continue;
        if (auto* rt = AsRect(*c)) out.push_back(rt);
    }
    return out;
}

// Starts from the rect's current size, lets an enabled text replace it, then lets an enabled group
// replace only the axes on which it controls its children.
Vector2 PreferredOf(RectTransform& rt) {
    Rect r = rt.rect();
    Vector2 size{r.width, r.height};
    const UiParts& parts = rt.parts();
    if (Text* text = parts.text; text && text->enabled())
        size = {text->preferredWidth(), text->preferredHeight()};
    if (LayoutGroup* group = parts.layoutGroup; group && group->enabled()) {
        Vector2 g = group->PreferredSize();
        if (group->childControlWidth) size.x = g.x;
        if (group->childControlHeight) size.y = g.y;
    }
    return size;
}

}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
    int main = _vertical ? 1 : 0;
    float along = 0, across = 0;
    auto children = LayoutChildren(transform());
    for (RectTransform* c : children) {
        Vector2 p = PreferredOf(*c);
        along += main == 0 ? p.x : p.y;
        across = std::max(across, main == 0 ? p.y : p.x);
    }
    // Spacing lies between children only; the test for none avoids `size() - 1` wrapping round.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    float padMain = main == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float padCross = main == 0 ? padding.top + padding.bottom : padding.left + padding.right;
    return main == 0 ? Vector2{along + padMain, across + padCross}
                     : Vector2{across + padCross, along + padMain};
}

void LayoutGroup::SetLayout() {
    auto* self = AsRect(transform());
    if (!self) return;
    auto children = LayoutChildren(transform());
    if (children.empty()) return;
    Rect r = self->rect();
    int main = _vertical ? 1 : 0;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = main == 0 ? childForceExpandHeight : childForceExpandWidth;
    Vector2 align = AnchorFraction(childAlignment);  // x: 0 left .. 1 right; y: 1 top .. 0 bottom
    // Main and cross positions are measured from the top or left, so the upward y fraction is
    // flipped.
    float alignMain = main == 0 ? align.x : 1 - align.y;
    float alignCross = main == 0 ? 1 - align.y : align.x;

    float availMain =
        main == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
    float availCross =
        main == 0 ? r.height - padding.top - padding.bottom : r.width - padding.left - padding.right;
    float startMain = main == 0 ? padding.left : padding.top;
    float startCross = main == 0 ? padding.top : padding.left;

    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 own = c->rect().size();
        Vector2 pref = PreferredOf(*c);
        Vector2 s{controlMain || controlCross ? pref : own};
        // An axis the group does not control goes back to the child's own size.
        if (!controlMain) (main == 0 ? s.x : s.y) = main == 0 ? own.x : own.y;
        if (!controlCross) (main == 0 ? s.y : s.x) = main == 0 ? own.y : own.x;
        sizes.push_back(s);
        total += main == 0 ? s.x : s.y;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    float spare = availMain - total;
    // With 320 available and three children of 50 at spacing 10, the total is 170 and the spare
    // 150: expanding gives each slot 50 more, while centring without expansion starts 75 further
    // on. When children overflow, spare is negative and they start at the padding.
    float extraEach = (expandMain && spare > 0) ? spare / static_cast<float>(children.size()) : 0.0f;
    float pos = startMain + (extraEach == 0 && spare > 0 ? spare * alignMain : 0.0f);

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vector2 s = sizes[i];
        float& sMain = main == 0 ? s.x : s.y;
        float& sCross = main == 0 ? s.y : s.x;
        float slot = sMain + extraEach;
        // A controlled child fills its slot; any other keeps its size and is aligned inside the
        // slot.
        if (controlMain) sMain = slot;
        if (controlCross && expandCross) sCross = availCross;
        float inSlot = (slot - sMain) * alignMain;
        float crossPos = startCross + (availCross - sCross) * alignCross;
        // Distances from the parent's top-left corner to the child's top-left corner.
        Vector2 topLeft = main == 0 ? Vector2{pos + inSlot, crossPos} : Vector2{crossPos, pos + inSlot};
        Vector2 pv = c->pivot();
        // Turns the top-left corner into the pivot's position, with y pointing up: corner (10,
        // 20), size 100 by 40 and a centred pivot give (60, -40).
        Vector2 anchored{topLeft.x + s.x * pv.x, -(topLeft.y + s.y * (1 - pv.y))};
        // Values are written only when they differ, so a settled layout calls no setters.
        if (!(c->anchorMin() == Vector2{0, 1})) c->SetAnchorMin({0, 1});
        if (!(c->anchorMax() == Vector2{0, 1})) c->SetAnchorMax({0, 1});
        if (!(c->sizeDelta() == s)) c->SetSizeDelta(s);
        if (!(c->anchoredPosition() == anchored)) c->SetAnchoredPosition(anchored);
        pos += slot + spacing;
    }
}

}  // namespace engine::ui
