#pragma once
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/resources/LoaderBase.h"

namespace engine {
class Component;
}

namespace NorkCore {

/// Loads an object template from the engine resources asynchronously, on the routine runner; the
/// callback runs on a later frame. The resource is the template itself or, with `instantiate`,
/// a copy in the scene (an `engine::Ref<engine::GameObject>`) carrying the template's name. A
/// path with no resource completes with no object and no message; a resource that exists but
/// cannot be read reports "can not load resources from path:" + the path.
class ResourcesLoader : public LoaderBase {
public:
    /// `runner` owns the load routine (the application's routine runner); with none the routine
    /// runs unowned.
    ResourcesLoader(std::string sourcePath, Callback callback, engine::Component* runner,
                    bool instantiate = false, ParamList params = {});

    void Load() override;

private:
    static engine::Routine Run(std::shared_ptr<ResourcesLoader> self);

    engine::Ref<engine::Component> _runner;
    bool _hasRunner = false;
    bool _instantiate = false;
};

}  // namespace NorkCore
