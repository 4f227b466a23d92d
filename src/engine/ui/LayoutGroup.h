#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// Insets inside a layout group's rect, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children of its object in a row or a column in sibling order, from the
/// top-left (children get top-left anchors). While disabled it leaves them where they are, so
/// they can be tweened freely. The fields below are settings read when the layout runs, which is
/// only after a change of the UI: set them before the group is laid out, or call
/// UiSystem::MarkDirty after changing them on a laid-out group.
class LayoutGroup : public Component, public ILayoutController {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Whether the group sets the children's sizes (to their preferred size, or stretched when forced).
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Whether spare room is shared out among the children.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout() override;
    /// The size the children need along each axis, padding included.
    Vector2 PreferredSize() const;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

}  // namespace engine::ui
