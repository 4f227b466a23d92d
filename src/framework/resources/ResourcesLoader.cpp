/*
 * Loads an engine resource in a coroutine and reports either the template or a scene copy of it.
 * `Load()` chooses the routine's owner and hands it a pointer to the loader; `Run()` waits for the
 * asynchronous request, sorts out the outcome and calls `Finish()` once at the end.
 */
#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"

namespace NorkCore {

ResourcesLoader::ResourcesLoader(std::string sourcePath, Callback callback, engine::Component* runner,
                                 bool instantiate, ParamList params)
    : LoaderBase(std::move(sourcePath), std::move(callback), std::move(params)),
      _runner(runner),
      _hasRunner(runner),
      _instantiate(instantiate) {}

void ResourcesLoader::Load() {
    std::shared_ptr<ResourcesLoader> self =
        std::static_pointer_cast<ResourcesLoader>(weak_from_this().lock());
    // A loader not owned by a `shared_ptr` gets a pointer without ownership, so the routine can
    // run but does not extend its life.
    if (!self)
        self = std::shared_ptr<ResourcesLoader>(std::shared_ptr<ResourcesLoader>(), this);  // caller keeps it
    if (_hasRunner && _runner) {
        _runner->StartCoroutine(Run(std::move(self)));
    } else {
        engine::RoutineScheduler::Current().Start(nullptr, Run(std::move(self)));
    }
}

// The frame's copy of `self` keeps a shared loader alive across the wait, even if the caller has
// dropped its own pointer.
engine::Routine ResourcesLoader::Run(std::shared_ptr<ResourcesLoader> self) {
    auto request = engine::Resources::LoadAsync(self->_sourcePath);
    co_await engine::WaitFor{request};
    // A wait that ends with the request still unfinished counts as a failed load.
    if (!request->isDone()) {
        self->_errorMessage = "can not load resources from path:" + self->_sourcePath;
    } else if (const auto& asset = request->asset()) {
        if (self->_instantiate) {
            engine::GameObject* copy = engine::Instantiate(asset);
            if (copy) {
                copy->SetName(asset->name());
                // Wrapped in a `Ref` because the resource is looked up by exact type, and a raw
                // pointer would not be found as one.
                self->_resource = engine::Ref<engine::GameObject>(copy);
            } else {
                self->_errorMessage = "can not load resources from path:" + self->_sourcePath;
            }
        } else {
            self->_resource = asset;
        }
    } else if (engine::Resources::Exists(self->_sourcePath)) {
        // The file is there but broken: not the same as a path with no resource.
        self->_errorMessage = "can not load resources from path:" + self->_sourcePath;
    }
    self->Finish();
}

}  // namespace NorkCore
