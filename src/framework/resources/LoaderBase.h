#pragma once
#include <any>
#include <string>

#include "framework/resources/ILoader.h"

namespace NorkCore {

/// The state every loader shares: source, error text, result, params and the once-only callback.
class LoaderBase : public ILoader {
public:
    const std::string& SourcePath() const override { return _sourcePath; }
    const std::string& ErrorMessage() const override { return _errorMessage; }
    const std::any& GetLoadedResource() const override { return _resource; }
    const ParamList& LoaderParams() const override { return _loaderParams; }

protected:
    LoaderBase(std::string sourcePath, Callback callback, ParamList params)
        : _sourcePath(std::move(sourcePath)),
          _callback(std::move(callback)),
          _loaderParams(std::move(params)) {}

    /// Calls the callback, once per loader whatever happens.
    void Finish();

    std::string _sourcePath;
    std::string _errorMessage;
    std::any _resource;

private:
    Callback _callback;
    ParamList _loaderParams;
    bool _finished = false;
};

}  // namespace NorkCore
