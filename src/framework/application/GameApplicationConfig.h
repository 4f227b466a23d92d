#pragma once
#include <memory>

namespace NorkCore {

class GameCameraConfig;
class UICanvasConfig;
struct GameResourceConfig;

/// What the application's configuration step needs: one record per module. `FrameRate` and
/// `Orientation` are carried; the game paces frames itself.
class GameApplicationConfig {
public:
    int FrameRate = 0;
    int Orientation = 0;
    std::shared_ptr<GameCameraConfig> GameCameraConfigData;
    std::shared_ptr<UICanvasConfig> UiCanvasConfigData;
    std::shared_ptr<GameResourceConfig> GameResourceConfigData;
};

}  // namespace NorkCore
