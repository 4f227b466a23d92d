#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "framework/module/GameApplicationModuleData.h"

namespace NorkCore {

/// One UI layer: the scene object's name and the index panels ask for.
struct UILayerData {
    std::string Name;
    int Index = 0;
};

/// The UI canvas module's configuration.
class UICanvasConfig : public GameApplicationModuleData {
public:
    std::vector<UILayerData> UILayerDataList;
    /// (0, 0) keeps the canvas's own reference resolution.
    engine::Vector2 CanvasSize;
};

}  // namespace NorkCore
