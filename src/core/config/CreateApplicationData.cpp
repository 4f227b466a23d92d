/*
 * Translates the loaded records into the framework's own configuration object: camera, UI layers
 * and panel list. Camera angles, offset and field of view come from the game record, the panels
 * from the UI list, and the rest is fixed here. It reads whatever the records hold at the time of
 * the call, so it belongs after Init; before that, the field of view would still be its initial 0.
 */
#include "core/config/ConfigManager.h"
#include "framework/application/GameApplicationConfig.h"
#include "framework/camera/GameCameraConfig.h"
#include "framework/resources/GameResourceConfig.h"
#include "framework/ui/UICanvasConfig.h"

std::shared_ptr<NorkCore::GameApplicationConfig> ConfigManager::CreateApplicationData() const {
    auto config = std::make_shared<NorkCore::GameApplicationConfig>();

    auto camera = std::make_shared<NorkCore::GameCameraConfig>();
    camera->CurrentLevel = 0;
    // The list gets a single entry, the record's field of view.
    camera->ZoomSizeList = {_gameConfig->FieldOfView};
    camera->ClippingPlaneNear = 0.3f;
    camera->ClippingPlaneFar = 1000.0f;
    camera->Type = 1;
    camera->LeftViewLineOffset = 0;
    camera->InnerHLineColor = engine::Color::white();
    camera->OutterHLineColor = engine::Color::white();
    camera->LeftLineColor = engine::Color::white();
    camera->ScreenViewLinePercent = {5};
    camera->K = 1;
    camera->KDown = 1;
    camera->RotationX = _gameConfig->CameraRotaion.x;
    camera->RotationY = _gameConfig->CameraRotaion.y;
    camera->RotationZ = _gameConfig->CameraRotaion.z;
    camera->PositionX = _gameConfig->CameraOffset.x;
    camera->PositionY = _gameConfig->CameraOffset.y;
    camera->PositionZ = _gameConfig->CameraOffset.z;
    config->GameCameraConfigData = camera;

    auto ui = std::make_shared<NorkCore::UICanvasConfig>();
    // Layer names are paired with rising numbers, from 0 for the bottom layer to 4 for the top
    // one.
    ui->UILayerDataList = {
        {"LayerBottom", 0}, {"LayerMain", 1}, {"LayerWindow", 2}, {"LayerAlert", 3}, {"LayerTop", 4}};
    config->UiCanvasConfigData = ui;

    auto resources = std::make_shared<NorkCore::GameResourceConfig>();
    // The table has one entry per id, the first in list order, so no assignment here replaces an
    // earlier panel.
    for (const auto& [id, item] : GetUiResourceItemDatas()) resources->UiResourceData[id] = item;
    config->GameResourceConfigData = resources;
    return config;
}
