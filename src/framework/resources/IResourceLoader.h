#pragma once
#include "framework/resources/ILoader.h"

namespace NorkCore {

/// Loads UI panels and world objects by numeric resource id.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    /// Loads UI resource `id`; the callback receives the finished loader.
    virtual void LoadUISource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) = 0;
    /// Loads world object resource `id`; the callback receives the finished loader.
    virtual void LoadObjectSource(int id, ILoader::Callback callback, ILoader::ParamList loadParams) = 0;
    /// Releases what the loader holds.
    virtual void Dispose() = 0;
};

}  // namespace NorkCore
