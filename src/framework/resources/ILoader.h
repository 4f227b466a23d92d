#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace NorkCore {

/// One load of one resource. A loader never throws for its own failures: it reports them through
/// `ErrorMessage()` and an empty resource, and calls its callback exactly once. Loaders that
/// finish on a later frame keep themselves alive while they run when they are owned by a
/// shared_ptr; otherwise the caller must keep them alive until the callback.
///
/// The loaded resource is one of: `std::shared_ptr<const engine::Template>` (an object template),
/// `engine::Ref<engine::GameObject>` (an instantiated copy) or
/// `std::vector<std::vector<std::uint8_t>>` (downloaded bytes, one element).
class ILoader : public std::enable_shared_from_this<ILoader> {
public:
    using Callback = std::function<void(ILoader&)>;
    using ParamList = std::vector<std::any>;

    virtual ~ILoader() = default;

    /// Where the resource is loaded from (a resource path, archive entry, URL or file).
    virtual const std::string& SourcePath() const = 0;
    /// Empty when nothing went wrong.
    virtual const std::string& ErrorMessage() const = 0;
    /// The loaded resource, or an empty value.
    virtual const std::any& GetLoadedResource() const = 0;
    /// Handed through unchanged from whoever asked for the load.
    virtual const ParamList& LoaderParams() const = 0;
    /// Starts the load; the callback runs once, before this returns or on a later frame.
    virtual void Load() = 0;

    /// The loaded resource as T, or null when there is none or it is something else.
    template <typename T>
    const T* GetLoadedResourceAs() const {
        return std::any_cast<T>(&GetLoadedResource());
    }
    /// The loaded object template, or null.
    std::shared_ptr<const engine::Template> GetLoadedTemplate() const {
        const auto* t = GetLoadedResourceAs<std::shared_ptr<const engine::Template>>();
        return t ? *t : nullptr;
    }
};

}  // namespace NorkCore
