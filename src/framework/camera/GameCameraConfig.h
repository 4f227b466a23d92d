#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "framework/module/GameApplicationModuleData.h"

namespace NorkCore {

/// Which setting object the camera module makes.
enum class GameCameraType { Camera2D = 0, Camera3D = 1 };

/// The camera module's configuration.
class GameCameraConfig : public GameApplicationModuleData {
public:
    float PositionX = 0.0f;
    float PositionY = 0.0f;
    float PositionZ = 0.0f;
    float RotationX = 0.0f;
    float RotationY = 0.0f;
    float RotationZ = 0.0f;
    float ClippingPlaneNear = 0.3f;
    float ClippingPlaneFar = 10.0f;
    /// View sizes per view level; must hold at least one entry.
    std::vector<float> ZoomSizeList;
    /// Initial view level, 1-based (clamped into the list).
    int CurrentLevel = 5;
    int Type = 0;
    float LeftViewLineOffset = 6.5f;
    std::vector<float> ScreenViewLinePercent{0.2f, 0.4f, 0.6f, 0.8f};
    engine::Color LeftLineColor = engine::Color::yellow();
    engine::Color InnerHLineColor{0.0f, 1.0f, 0.43529412f, 1.0f};
    engine::Color OutterHLineColor{0.98039216f, 0.078431375f, 0.0f, 1.0f};
    float K = 1.0f;
    float KDown = 1.0f;

    /// The view size of `level`: ZoomSizeList[clamp(level - 1, 0, length - 1)]; 0 for an empty list.
    float SizeOfLevel(int level) const {
        if (ZoomSizeList.empty()) return 0.0f;
        int i = level - 1;
        int last = static_cast<int>(ZoomSizeList.size()) - 1;
        i = i < 0 ? 0 : (i > last ? last : i);
        return ZoomSizeList[static_cast<std::size_t>(i)];
    }
    /// The size of the current level.
    float Size() const { return SizeOfLevel(CurrentLevel); }
};

}  // namespace NorkCore
