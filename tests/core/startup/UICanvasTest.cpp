#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/config/ConfigManager.h"
#include "core/startup/GameWiring.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/application/GameApplication.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIPanelBase.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

namespace {

/// A panel whose layer comes from its template.
class LayeredPanel : public NorkCore::UIPanelBase {
public:
    int layer = 0;
    int inited = 0;
    // Starts true so that false in the test proves OnInited ran and did not find the panel in the
    // registry.
    bool registeredWhenInited = true;
    int GetLayerIndex() const override { return layer; }

protected:
    void OnInited() override {
        ++inited;
        // Inside its layer already, but not yet in the registry.
        registeredWhenInited = _canvas && _canvas->GetUiElement(id) != nullptr;
    }

public:
    // The panel's own copy of its id, used to look itself up. The template has to give the same
    // number as the panel list, or the lookup would miss for the wrong reason.
    int id = 0;
};

class UICanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
        engine::ComponentRegistry::Instance().Register<LayeredPanel>(
            "LayeredPanel", [](LayeredPanel& p, const engine::FieldReader& f) {
                p.layer = f.Int("layer");
                p.id = f.Int("id");
            });
        for (const char* file :
             {"Canvas.json", "EventSystem.json", "UICamera.json", "Light.json", "Camera.json",
              "Audio/Audio.json", "Config/game_config.json", "Config/snake_config.json"}) {
            std::ifstream in(TestContext::AssetsDir() / file);
            std::stringstream text;
            text << in.rdbuf();
            assets.Write(file, text.str());
        }
        assets.Write(
            "UI/Top.json",
            R"({"name": "Top", "components": [{"type": "RectTransform"}, {"type": "LayeredPanel", "layer": 4, "id": 5}]})");
        assets.Write(
            "UI/Alert.json",
            R"({"name": "Alert", "components": [{"type": "RectTransform"}, {"type": "LayeredPanel", "layer": 3, "id": 9}]})");
        assets.Write(
            "UI/NoLayer.json",
            R"({"name": "NoLayer", "components": [{"type": "RectTransform"}, {"type": "LayeredPanel", "layer": 7, "id": 11}]})");
        // The top panel is listed (and loads) first; the alert panel must still draw below it.
        assets.Write("Config/ui_list_data.json", R"({"UiResourceItemDatas": [
            {"Id": 5, "Path": "UI/Top"}, {"Id": 9, "Path": "UI/Alert"}, {"Id": 11, "Path": "UI/NoLayer"},
            {"Id": 12, "Path": "UI/Missing"}]})");
        ConfigManager::GetInstance().Init();
        app = std::make_unique<NorkCore::GameApplication>(std::make_shared<NorkCore::GameApplicationInfo>());
        app->InitConfig(ConfigManager::GetInstance().CreateApplicationData());
        canvas = app->AppUiCanvas;
        canvas->GetUiEventCenter()->AddEventListener(
            NorkCore::UIAddedEvent::UIAdded,
            [this](NorkCore::CoreEvent& e) { added.push_back(static_cast<NorkCore::UIAddedEvent&>(e).Id); });
        for (int id : {5, 9, 11, 12}) canvas->AddUI(id);
        ctx.Frames(3);
    }
    TestContext ctx;
    TempAssets assets;
    std::unique_ptr<NorkCore::GameApplication> app;
    NorkCore::UICanvas* canvas = nullptr;
    std::vector<int> added;
};

}  // namespace

TEST_F(UICanvasTest, PanelsLandInTheirLayersWhateverTheLoadOrder) {
    auto* top = canvas->GetUiElement<LayeredPanel>(5);
    auto* alert = canvas->GetUiElement<LayeredPanel>(9);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(top->inited, 1);
    EXPECT_FALSE(top->registeredWhenInited);
    // Layers are siblings under the canvas in index order, so a higher layer draws later (on top).
    EXPECT_EQ(top->transform().parent(), canvas->GetLayer(4)->container());
    EXPECT_GT(canvas->GetLayer(4)->container()->GetSiblingIndex(),
              canvas->GetLayer(3)->container()->GetSiblingIndex());
    // A panel whose layer does not exist is announced but not registered; a missing template is
    // reported and still counted, so a count of "ui_added" reaches the end.
    EXPECT_EQ(canvas->GetUiElement(11), nullptr);
    EXPECT_EQ(added, (std::vector<int>{5, 9, 11, 12}));
    // Counts the missing template of panel 12 but not panel 11, which loaded and merely found no
    // layer.
    EXPECT_EQ(canvas->FailedPanelCount(), 1);
}

TEST_F(UICanvasTest, SetUIVisibleSkipsUnknownIds) {
    canvas->SetUIVisible(false, {5, 99});
    EXPECT_FALSE(canvas->GetUiElement(5)->gameObject().activeSelf());
    EXPECT_TRUE(canvas->GetUiElement(9)->gameObject().activeSelf());
    // Panel 5 was hidden, and 11 and 12 never reached the registry, so 9 is the one left. The
    // unknown id 99 changes nothing.
    EXPECT_EQ(canvas->VisiblePanelIds(), (std::vector<int>{9}));
}
