/*
 * Hooks a manager to the root's ConfigInited event for as long as both exist.
 */
#include "framework/application/GameApplicationManager.h"

#include "framework/application/GameApplication.h"

namespace NorkCore {

GameApplicationManager::GameApplicationManager(GameApplication* application)
    : _gameApplication(application ? application : GameApplication::CurrentApplication()) {
    if (_gameApplication) _gameApplication->ConfigInited.Add({this, &GameApplicationManager::OnConfigInited});
}

GameApplicationManager::~GameApplicationManager() {
    // The root may have been destroyed first, so the stored pointer is compared with the
    // registered one before it is dereferenced.
    if (_gameApplication && GameApplication::CurrentApplication() == _gameApplication) {
        _gameApplication->ConfigInited.Remove({this, &GameApplicationManager::OnConfigInited});
    }
}

}  // namespace NorkCore
