#pragma once
#include "engine/scene/Ref.h"
#include "framework/events/CoreEvent.h"

namespace NorkCore {

class UIPanelBase;

/// A panel has been added to the UI canvas.
class UIAddedEvent : public CommonEvent {
public:
    static constexpr const char* UIAdded = "ui_added";
    UIAddedEvent(int id, UIPanelBase* panel) : CommonEvent(UIAdded), Id(id), UiPanel(panel) {}
    int Id;
    UIPanelBase* UiPanel;
};

/// A list of panels has been added.
class UIListAddedEvent : public CommonEvent {
public:
    static constexpr const char* UIListAdded = "ui_list_added";
    UIListAddedEvent() : CommonEvent(UIListAdded) {}
};

/// The right edge of the view moved.
class ViewRightEdgeChangedEvent : public CommonEvent {
public:
    static constexpr const char* RightEdgeChanged = "right_edge_changed";
    explicit ViewRightEdgeChangedEvent(int value) : CommonEvent(RightEdgeChanged), Value(value) {}
    int Value;
};

/// Application life-cycle events.
class GameApplicationEvent : public CoreEvent {
public:
    static constexpr const char* CONFIG_INITED = "config_inited";
    static constexpr const char* DATA_INITED = "data_inited";
    explicit GameApplicationEvent(std::string name) : CoreEvent(std::move(name)) {}
};

}  // namespace NorkCore
