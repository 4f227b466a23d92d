#pragma once

namespace engine::ui {

/// A component that places or sizes rects (its own children or parts) in the layout pass,
/// which runs parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
};

}  // namespace engine::ui
