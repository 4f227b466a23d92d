#pragma once

namespace NorkCore {

class GameApplication;

/// Base of the framework's managers: finishes its set-up in `ConfigInit` when the application's
/// configuration step ends.
class GameApplicationManager {
public:
    /// Subscribes to `application` (or the current application when null).
    explicit GameApplicationManager(GameApplication* application);
    virtual ~GameApplicationManager();
    GameApplicationManager(const GameApplicationManager&) = delete;
    GameApplicationManager& operator=(const GameApplicationManager&) = delete;

protected:
    virtual void ConfigInit() {}

    GameApplication* _gameApplication;

private:
    void OnConfigInited() { ConfigInit(); }
};

}  // namespace NorkCore
