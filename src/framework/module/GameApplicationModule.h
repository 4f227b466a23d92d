#pragma once
#include <memory>

#include "framework/module/GameApplicationModuleData.h"

namespace NorkCore {

class GameApplication;

/// Base of the application's modules (camera, UI canvas, audio); each builds its scene objects
/// in `InitModule`, which the module's own constructor calls.
class GameApplicationModule {
public:
    GameApplicationModule(GameApplication* application, std::shared_ptr<GameApplicationModuleData> data)
        : _data(std::move(data)), _gameApplication(application) {}
    virtual ~GameApplicationModule() = default;

protected:
    virtual void InitModule() = 0;

    std::shared_ptr<GameApplicationModuleData> _data;
    GameApplication* _gameApplication;
};

}  // namespace NorkCore
