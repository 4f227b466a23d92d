#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/startup/GameWiring.h"
#include "engine/scene/Scene.h"
#include "framework/application/ArgumentNullException.h"
#include "framework/application/GameApplication.h"
#include "framework/camera/GameCamera.h"
#include "framework/camera/GameCameraConfig.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIPanelBase.h"
#include "support/TestContext.h"

using NorkCore::GameApplication;

namespace {

// Init runs first because the application data is derived from the loaded records. A test may call
// this more than once, as the repeat-configuration test does.
std::shared_ptr<NorkCore::GameApplicationConfig> GameConfigData() {
    ConfigManager::GetInstance().Init();
    return ConfigManager::GetInstance().CreateApplicationData();
}

}  // namespace

TEST(GameApplication, NullArgumentsAreRefusedByName) {
    TestContext ctx;
    WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
    try {
        GameApplication app(nullptr);
        FAIL();
    } catch (const NorkCore::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gameApplicationInfo");
    }
    EXPECT_EQ(GameApplication::CurrentApplication(), nullptr);
    GameApplication app(std::make_shared<NorkCore::GameApplicationInfo>());
    try {
        app.InitConfig(nullptr);
        FAIL();
    } catch (const NorkCore::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gameApplicationConfig");
    }
    EXPECT_FALSE(app.ConfigIsInited());
    app.InitConfig(GameConfigData());  // a later call with a configuration still works
    EXPECT_TRUE(app.ConfigIsInited());
}

TEST(GameApplication, ConfigurationRunsOnceAndRaisesConfigInitedOnce) {
    TestContext ctx;
    WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
    GameApplication app(std::make_shared<NorkCore::GameApplicationInfo>());
    EXPECT_EQ(GameApplication::CurrentApplication(), &app);
    int inited = 0;
    app.ConfigInited.Add([&] { ++inited; });
    auto first = GameConfigData();
    app.InitConfig(first);
    ASSERT_NE(app.AppCamera, nullptr);
    ASSERT_NE(app.AppUiCanvas, nullptr);
    auto* camera = app.AppCamera;
    std::size_t objects = ctx.scene().ObjectCount();
    app.InitConfig(nullptr);  // second call: silent, even without a configuration
    app.InitConfig(GameConfigData());
    EXPECT_EQ(inited, 1);
    EXPECT_EQ(app.AppCamera, camera);
    EXPECT_EQ(app.GameApplicationConfigData, first);
    EXPECT_EQ(ctx.scene().ObjectCount(), objects);  // nothing new was built
}

TEST(CreateApplicationData, FiveLayersInOrderAndTheCameraValuesUnchanged) {
    TestContext ctx;
    auto& cm = ConfigManager::GetInstance();
    cm.Init();
    auto data = cm.CreateApplicationData();
    const auto& layers = data->UiCanvasConfigData->UILayerDataList;
    const char* names[] = {"LayerBottom", "LayerMain", "LayerWindow", "LayerAlert", "LayerTop"};
    ASSERT_EQ(layers.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layers[i].Index, i);
        EXPECT_EQ(layers[i].Name, names[i]);
    }
    const auto& cam = *data->GameCameraConfigData;
    const auto& game = cm.GetGameConfig();
    // The camera record stores position and rotation as separate floats, so they are put back into
    // vectors to compare with the game configuration.
    EXPECT_EQ(engine::Vector3(cam.PositionX, cam.PositionY, cam.PositionZ), game.CameraOffset);
    EXPECT_EQ(engine::Vector3(cam.RotationX, cam.RotationY, cam.RotationZ), game.CameraRotaion);
    // The single zoom entry carries the configured field of view.
    ASSERT_EQ(cam.ZoomSizeList.size(), 1u);
    EXPECT_FLOAT_EQ(cam.ZoomSizeList[0], game.FieldOfView);
    EXPECT_EQ(cam.Type, 1);
    EXPECT_FLOAT_EQ(cam.ClippingPlaneFar, 1000.0f);
}

TEST(GameApplication, TheCameraShakeRunsOnTheApplicationsRoutineRunner) {
    TestContext ctx;
    WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
    GameApplication app(std::make_shared<NorkCore::GameApplicationInfo>());
    app.InitConfig(GameConfigData());
    NorkCore::GameCamera& camera = *app.AppCamera;
    camera.Shake(0.5f, 5.0f, 0.05f);
    ctx.Frames(2);
    // The controller's object going inactive would stop a routine it ran.
    camera.GetCamera()->gameObject().SetActive(false);
    ctx.Frames(2);
    EXPECT_TRUE(camera.IsShaking());
    camera.StopShake();
    EXPECT_FALSE(camera.IsShaking());
    EXPECT_EQ(camera.GetCameraContainer()->position(), engine::Vector3::zero());
}
