/*
 * Maps a numeric resource id to a table entry and starts the loader that fits the entry's
 * location. `ConfigInit()` has to run first, since it fills the tables, the root paths and the
 * routine runner that the loads use. Both id lookups end in `LoadByLocation()`, which builds the
 * loader, starts it and hands it back.
 */
#include "framework/resources/GameResources.h"

#include "engine/scene/Component.h"
#include "framework/resources/BlockLoader.h"
#include "framework/resources/HttpLoader.h"
#include "framework/resources/LocalLoader.h"
#include "framework/resources/ResourcesLoader.h"

namespace NorkCore {

void GameResources::ConfigInit(engine::Component* routineExecutor, const GameResourceConfig& config) {
    _routineExecutor = routineExecutor;
    _config = config;
    // The tables are copied, so later changes to the caller's `config` do not reach this object.
    _uiResources = config.UiResourceData;
    _objectResources = config.ObjectResourceData;
}

void GameResources::LoadUISource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) {
    auto it = _uiResources.find(id);
    if (it == _uiResources.end()) return;
    // The returned loader is dropped here. A loader that finishes on a later frame survives
    // because its routine holds a shared pointer to it.
    LoadByLocation(it->second, std::move(callback), std::move(loadParams));
}

void GameResources::LoadObjectSource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) {
    auto it = _objectResources.find(id);
    if (it == _objectResources.end()) return;
    LoadByLocation(it->second, std::move(callback), std::move(loadParams));
}

std::shared_ptr<ILoader> GameResources::LoadByLocation(const ResourceItemData& item,
                                                       ILoader::Callback callback,
                                                       ILoader::ParamList loadParams) {
    std::shared_ptr<ILoader> loader;
    // `Location` is a plain byte that may hold a value outside the enum, which is what the default
    // branch catches.
    switch (static_cast<ResourceLocation>(item.Location)) {
        case ResourceLocation::Resources:
            // The `false` asks for the template itself, not a copy placed in the scene.
            loader = std::make_shared<ResourcesLoader>(item.Path, std::move(callback), _routineExecutor.Get(),
                                                       false, std::move(loadParams));
            break;
        case ResourceLocation::Block:
            // A package root of "data" makes the loader's root folder "data/block".
            loader = std::make_shared<BlockLoader>(_config.GetPackagePath("block"), item.Path,
                                                   std::move(callback), std::move(loadParams));
            break;
        case ResourceLocation::Remote: {
            auto http = std::make_shared<HttpLoader>(_config.GetRemotePath(item.Path), std::move(callback),
                                                     _routineExecutor.Get(), std::move(loadParams));
            // Must precede `Load()`, because the routine reads the timeout when it sets up the
            // request.
            http->SetTimeout(1);
            loader = http;
            break;
        }
        case ResourceLocation::Project:
            loader = std::make_shared<LocalLoader>(item.Path, std::move(callback), std::move(loadParams));
            break;
        default:
            return nullptr;
    }
    // The loader is already owned by a `shared_ptr` at this point, which is what lets `Load()`
    // obtain an owning pointer to itself for its routine.
    loader->Load();
    return loader;
}

}  // namespace NorkCore
