#pragma once
#include <map>
#include <memory>

#include "engine/scene/Ref.h"
#include "framework/resources/GameResourceConfig.h"
#include "framework/resources/IResourceLoader.h"

namespace engine {
class Component;
}

namespace NorkCore {

/// The application's default resource loader: looks a UI or object id up in its tables and loads
/// the entry's path by its location (0 engine resources, 1 the block archive under the package
/// folder "block", 2 the remote server with a 1 second timeout, 3 the project folder). An id that
/// is not in the table, or an unknown location, loads nothing and never calls back.
class GameResources : public IResourceLoader {
public:
    GameResources() = default;

    /// Takes the routine runner (the application's controller) and the configuration's tables.
    void ConfigInit(engine::Component* routineExecutor, const GameResourceConfig& config);

    void LoadUISource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) override;
    void LoadObjectSource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) override;
    /// Does nothing.
    void Dispose() override {}

    /// Starts the load of one entry by its location; the loader, or null for an unknown location.
    std::shared_ptr<ILoader> LoadByLocation(const ResourceItemData& item, ILoader::Callback callback,
                                            ILoader::ParamList loadParams);

    const GameResourceConfig& Config() const { return _config; }

private:
    engine::Ref<engine::Component> _routineExecutor;
    GameResourceConfig _config;
    std::map<int, UIResourceItemData> _uiResources;
    std::map<int, ObjectResourceItemData> _objectResources;
};

}  // namespace NorkCore
