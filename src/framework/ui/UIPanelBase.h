#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace NorkCore {

class UICanvas;
class UIEventCenter;

/// Base of every UI panel: says which layer it belongs in, gets the UI event center when the
/// canvas registers it, and shows or hides its object through `Visible`.
class UIPanelBase : public engine::Component {
public:
    /// Index of the layer the panel belongs in.
    virtual int GetLayerIndex() const = 0;

    /// Called by the canvas when it registers the panel: stores the event center and canvas,
    /// then runs `OnInited`.
    void Init(UIEventCenter* uiEventCenter);

    bool Visible() const { return _visible; }
    void SetVisibleFlag(bool visible) {
        _visible = visible;
        SetVisible();
    }
    /// The panel's own rectangle (looked up again when the cached one is gone).
    engine::ui::RectTransform* rectTransform();

protected:
    friend class UICanvas;
    /// The panel's set-up hook; overrides call the base first.
    virtual void OnInited() {}
    /// Applies `_visible`; the base (de)activates the panel's object.
    virtual void SetVisible();

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    UIEventCenter* _uiEventCenter = nullptr;
    UICanvas* _canvas = nullptr;
    bool _visible = true;
};

}  // namespace NorkCore
