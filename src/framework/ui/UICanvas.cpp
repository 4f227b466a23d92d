/*
 * Sets up the UI canvas and loads panels into its layers on request. Construction finds or creates
 * the scene objects, then applies the camera and scaler settings, then builds the layers. A panel
 * request starts a routine that calls the resource loader, whose callback obtains the panel
 * object, places it in the layer it asks for, records it by id and dispatches an event. A failed
 * load is announced as well, with a null panel. The queries work from the id map and skip panels
 * that no longer exist.
 */
#include "framework/ui/UICanvas.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/application/GameApplication.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/module/IRoutineExecutor.h"
#include "framework/resources/ILoader.h"
#include "framework/resources/IResourceLoader.h"
#include "framework/ui/UIPanelBase.h"

namespace NorkCore {

// The base receives a copy of the config pointer before the member takes the original by move,
// since bases are initialized first. InitModule is virtual, but called from here it runs this
// class's version, not one from a derived class. It must precede the other two steps, which use
// the canvas and scaler it sets.
UICanvas::UICanvas(GameApplication* application, std::shared_ptr<UICanvasConfig> config,
                   engine::Ref<engine::ui::Canvas> canvas, engine::Ref<engine::ui::EventSystem> eventSystem)
    : GameApplicationModule(application, config),
      _canvas(canvas),
      _uiCanvasConfig(std::move(config)),
      _eventSystem(eventSystem) {
    if (auto* c = _canvas.Get()) _canvasRect = engine::ui::AsRect(c->transform());
    if (application) _gameResources = application->GetGameResourcesLoader();
    InitModule();
    InitCanvasProperties();
    InitLayers();
}

void UICanvas::InitModule() {
    auto& scene = engine::Context::Current().scene();
    // A supplied canvas is used as it is: if it lacks a scaler or raycaster, none is added and
    // that reference stays empty.
    if (auto* c = _canvas.Get()) {
        _canvasScaler = c->GetComponent<engine::ui::CanvasScaler>();
        _graphicRaycaster = c->GetComponent<engine::ui::GraphicRaycaster>();
    } else {
        auto& go =
            scene.CreateGameObject("GameCanvas", std::make_unique<engine::ui::RectTransform>(), nullptr);
        // Each UILayer copies this layer from the canvas object to its own container.
        go.SetLayer(engine::LayerMask::UI);
        _canvas = &go.AddComponent<engine::ui::Canvas>();
        _canvasScaler = &go.AddComponent<engine::ui::CanvasScaler>();
        _graphicRaycaster = &go.AddComponent<engine::ui::GraphicRaycaster>();
        _canvasRect = engine::ui::AsRect(go.transform());
    }
    // Independent of the canvas branch, so a supplied canvas can still get a new event system.
    if (!_eventSystem) {
        auto& go = scene.CreateGameObject("GameEventSystem");
        auto& es = go.AddComponent<engine::ui::EventSystem>();
        es.sendNavigationEvents = false;
        go.AddComponent<engine::ui::StandaloneInputModule>();
        _eventSystem = &es;
    }
}

void UICanvas::InitCanvasProperties() {
    // When no copy is made, the camera reference stays empty and the rest of the setup continues.
    if (engine::GameObject* cam = engine::Instantiate(engine::Resources::Load("UICamera"))) {
        _uiCamera = cam->GetComponent<engine::Camera>();
        if (_gameApplication) _gameApplication->Info().UICamera = _uiCamera;
    }
    if (auto* scaler = _canvasScaler.Get()) {
        // A match of 1 makes height alone decide the scale: a screen 1440 high against a reference
        // height of 720 gives 2, whatever the width.
        scaler->SetMatchWidthOrHeight(1.0f);
        // A width of 0 keeps the scaler's own resolution, whatever the height.
        if (_uiCanvasConfig && _uiCanvasConfig->CanvasSize.x != 0) {
            scaler->SetReferenceResolution(_uiCanvasConfig->CanvasSize);
        }
    }
}

void UICanvas::InitLayers() {
    _layers.clear();
    if (!_uiCanvasConfig || _uiCanvasConfig->UILayerDataList.empty()) return;
    if (!_canvas) throw std::invalid_argument("a UI layer needs a canvas");
    // Sorts a copy, so the shared config keeps its order. Layers are created from the lowest index
    // up, which puts higher ones later among the canvas's children. The stable sort keeps equal
    // indexes in config order, so the first one listed gets the layer.
    auto list = _uiCanvasConfig->UILayerDataList;
    std::stable_sort(list.begin(), list.end(),
                     [](const UILayerData& a, const UILayerData& b) { return a.Index < b.Index; });
    for (const auto& data : list) {
        // Indexes 2, 0, 1, 1 sort to 0, 1, 1, 2: layers 0 and 1 are made, then the second 1 stops
        // the loop before 2 is reached.
        if (_layers.count(data.Index)) break;  // a repeated index ends the layer list
        _layers[data.Index] = std::make_unique<UILayer>(*_canvas, data.Name);
    }
}

void UICanvas::AddUI(int srcId) {
    IRoutineExecutor* runner = _gameApplication ? _gameApplication->GetRoutineExecutor() : nullptr;
    if (!runner) {
        engine::Log::Error("UI panel {}: no routine runner to load it", srcId);
        return;
    }
    runner->StartRoutine(AddUIRoutine(srcId));
}

void UICanvas::AddUIList(const std::vector<int>& ids) {
    for (int id : ids) AddUI(id);
}

engine::Routine UICanvas::AddUIRoutine(int srcId) {
    // An id that is already registered waits a frame and is then loaded again; the new panel takes
    // over its entry in the map.
    if (_uiList.count(srcId)) co_await engine::WaitForEndOfFrame{};
    if (_gameResources) {
        // The callback captures this canvas, which must therefore still exist when the load
        // completes. The id travels with the request as a loader parameter, because the callback
        // receives nothing but the loader.
        _gameResources->LoadUISource(srcId, [this](ILoader& loader) { OnUILoaded(loader); },
                                     {std::any(srcId)});
    }
    co_await engine::WaitForEndOfFrame{};
}

void UICanvas::OnUILoaded(ILoader& loader) {
    int id = 0;
    if (!loader.LoaderParams().empty()) {
        // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
        // id stays 0 when the first parameter is not an int.
        if (const int* p = std::any_cast<int>(&loader.LoaderParams().front())) id = *p;
    }
    engine::GameObject* copy = nullptr;
    // A template is instantiated, leaving the original untouched; a resource that is already a
    // game object is used directly, without copying.
    if (auto tmpl = loader.GetLoadedTemplate()) {
        copy = engine::Instantiate(tmpl);
    } else if (const auto* made = loader.GetLoadedResourceAs<engine::Ref<engine::GameObject>>()) {
        copy = made->Get();
    }
    if (!copy) {
        // A missing panel is reported and still counted, so whoever waits for every "ui_added" is
        // not left waiting forever.
        ++_failedPanels;
        engine::Log::Error("UI panel {}: nothing loaded from {}{}{}", id, loader.SourcePath(),
                           loader.ErrorMessage().empty() ? "" : ": ", loader.ErrorMessage());
        UIAddedEvent failed(id, nullptr);
        _uiEventCenter.DispatchEvent(failed);
        return;
    }
    auto* panel = copy->GetComponent<UIPanelBase>();
    if (!panel) return;
    // The panel joins its layer before Init, so OnInited sees it in its final place. It is
    // registered after Init, so GetUiElement does not return it yet from inside OnInited, but does
    // so for listeners of the event below.
    if (UILayer* layer = GetLayer(panel->GetLayerIndex())) {
        layer->AddElement(*panel);
        panel->Init(&_uiEventCenter);
        _uiList[id] = panel;
    }
    UIAddedEvent added(id, panel);
    _uiEventCenter.DispatchEvent(added);
}

// Null means either an unknown id or a panel whose object has since gone; the entry itself remains
// in the map.
UIPanelBase* UICanvas::GetUiElement(int srcId) const {
    auto it = _uiList.find(srcId);
    return it == _uiList.end() ? nullptr : it->second.Get();
}

// Panels come out in ascending id order, not in the order they were loaded.
std::vector<UIPanelBase*> UICanvas::GetUiList() const {
    std::vector<UIPanelBase*> out;
    for (const auto& [id, p] : _uiList) {
        if (auto* panel = p.Get()) out.push_back(panel);
    }
    return out;
}

// The canvas owns the returned layer, so callers must not delete it or keep it beyond the canvas's
// life.
UILayer* UICanvas::GetLayer(int layerIndex) const {
    auto it = _layers.find(layerIndex);
    return it == _layers.end() ? nullptr : it->second.get();
}

void UICanvas::SetUIVisible(bool visible, const std::vector<int>& ids) {
    for (int id : ids) {
        if (auto* p = GetUiElement(id)) p->SetVisibleFlag(visible);
    }
}

bool UICanvas::ScreenPointToUIPoint(engine::Vector2 point, engine::Vector2& uiPoint,
                                    engine::ui::RectTransform* rect) const {
    engine::ui::RectTransform* target = rect ? rect : _canvasRect.Get();
    // With no target rectangle this returns false and leaves uiPoint unchanged.
    return target && target->ScreenPointToLocal(point, uiPoint);
}

std::vector<engine::ui::RaycastResult> UICanvas::GetHoverUiList(
    const engine::ui::PointerEventData& point) const {
    auto* es = _eventSystem.Get();
    return es ? es->RaycastAll(point.position) : std::vector<engine::ui::RaycastResult>{};
}

float UICanvas::GetUiScaleRatio() const {
    auto* scaler = _canvasScaler.Get();
    // Without a scaler the ratio is 1, meaning unscaled.
    if (!scaler) return 1.0f;
    return scaler->ScaleFactorFor(engine::Context::Current().Service<engine::ui::UiSystem>().screenSize());
}

std::vector<int> UICanvas::VisiblePanelIds() const {
    std::vector<int> out;
    for (const auto& [id, p] : _uiList) {
        // Activity is judged through the parents too, so hiding a whole layer with
        // UILayer::SetVisible also removes its panels from this list.
        if (auto* panel = p.Get(); panel && panel->gameObject().activeInHierarchy()) out.push_back(id);
    }
    return out;
}

}  // namespace NorkCore
