#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace NorkCore {

class UIPanelBase;

/// One named layer of the canvas: a full-canvas rectangle whose panels draw in the order they
/// were added, above every lower layer.
class UILayer {
public:
    /// Makes the layer's object `name` under the canvas, stretched over all of it.
    UILayer(engine::ui::Canvas& canvas, const std::string& name);

    /// Moves the panel's rectangle into this layer (keeping its local layout) and lists it.
    void AddElement(UIPanelBase& panel);
    /// Only takes it off the list.
    void RemoveElement(UIPanelBase& panel);
    std::vector<UIPanelBase*> GetAllElements() const;
    /// (De)activates the layer's container with everything in it.
    void SetVisible(bool visible);
    engine::ui::RectTransform* container() const { return _uiContainer.Get(); }

private:
    std::vector<engine::Ref<UIPanelBase>> _elementList;
    engine::Ref<engine::ui::RectTransform> _uiContainer;
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace NorkCore
