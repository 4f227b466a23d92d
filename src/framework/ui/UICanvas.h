#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/module/GameApplicationModule.h"
#include "framework/ui/UICanvasConfig.h"
#include "framework/ui/UIEventCenter.h"
#include "framework/ui/UILayer.h"

namespace NorkCore {

class ILoader;
class IResourceLoader;
class UIPanelBase;

/// The UI canvas module: one screen-space canvas with its scaler and raycaster, the event
/// system, the UI camera, the named layers and the panels registered by id.
class UICanvas : public GameApplicationModule {
public:
    UICanvas(GameApplication* application, std::shared_ptr<UICanvasConfig> config,
             engine::Ref<engine::ui::Canvas> canvas, engine::Ref<engine::ui::EventSystem> eventSystem);

    /// Loads panel `srcId` through the resource loader, places it in its layer, registers it and
    /// announces it with "ui_added" (over one or more frames).
    void AddUI(int srcId);
    void AddUIList(const std::vector<int>& ids);

    UIPanelBase* GetUiElement(int srcId) const;
    template <typename T>
    T* GetUiElement(int srcId) const {
        return dynamic_cast<T*>(GetUiElement(srcId));
    }
    std::vector<UIPanelBase*> GetUiList() const;
    UILayer* GetLayer(int layerIndex) const;
    /// Shows or hides the registered panels among `ids`; unknown ids are skipped.
    void SetUIVisible(bool visible, const std::vector<int>& ids);

    engine::ui::Canvas* GetCanvas() const { return _canvas.Get(); }
    engine::ui::EventSystem* GetEventSystem() const { return _eventSystem.Get(); }
    engine::ui::GraphicRaycaster* GetGraphicRaycaster() const { return _graphicRaycaster.Get(); }
    engine::ui::CanvasScaler* GetCanvasScaler() const { return _canvasScaler.Get(); }
    UIEventCenter* GetUiEventCenter() { return &_uiEventCenter; }
    /// The canvas's world camera (the copy of "UICamera").
    engine::Camera* GetUICamera() const { return _uiCamera.Get(); }

    /// Converts a screen point into local coordinates of `rect` (the canvas when null).
    bool ScreenPointToUIPoint(engine::Vector2 point, engine::Vector2& uiPoint,
                              engine::ui::RectTransform* rect = nullptr) const;
    /// Every graphic under the pointer, in the raycaster's order (topmost first).
    std::vector<engine::ui::RaycastResult> GetHoverUiList(const engine::ui::PointerEventData& point) const;
    template <typename T>
    std::vector<T*> GetHoverUiList(const engine::ui::PointerEventData& point) const;
    template <typename T>
    T* GetHoverUi(const engine::ui::PointerEventData& point) const {
        auto all = GetHoverUiList<T>(point);
        return all.empty() ? nullptr : all.front();
    }
    /// W / RW × (1 − m) + H / RH × m for the current screen.
    float GetUiScaleRatio() const;

    /// Panel ids registered so far whose objects are active (for the state dump).
    std::vector<int> VisiblePanelIds() const;
    /// Panels whose load failed and were counted as added anyway.
    int FailedPanelCount() const { return _failedPanels; }

protected:
    void InitModule() override;

private:
    void InitCanvasProperties();
    void InitLayers();
    engine::Routine AddUIRoutine(int srcId);
    void OnUILoaded(ILoader& loader);

    engine::Ref<engine::ui::Canvas> _canvas;
    std::shared_ptr<UICanvasConfig> _uiCanvasConfig;
    engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
    engine::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<engine::ui::EventSystem> _eventSystem;
    engine::Ref<engine::Camera> _uiCamera;
    IResourceLoader* _gameResources = nullptr;
    std::map<int, std::unique_ptr<UILayer>> _layers;
    UIEventCenter _uiEventCenter;
    engine::Ref<engine::ui::RectTransform> _canvasRect;
    std::map<int, engine::Ref<UIPanelBase>> _uiList;
    int _failedPanels = 0;
};

}  // namespace NorkCore

template <typename T>
std::vector<T*> NorkCore::UICanvas::GetHoverUiList(const engine::ui::PointerEventData& point) const {
    std::vector<T*> out;
    for (const auto& hit : GetHoverUiList(point)) {
        if (auto* go = hit.gameObject.Get()) {
            if (T* t = go->GetComponentInParent<T>()) out.push_back(t);
        }
    }
    return out;
}
