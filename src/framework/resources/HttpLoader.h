#pragma once
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/resources/LoaderBase.h"

namespace engine {
class Component;
}

namespace NorkCore {

/// Downloads a URL with an HTTP GET on the routine runner, polling the transfer once per frame
/// (no threads). A transport failure sets `ErrorMessage()` to its error text; a 200 answer makes
/// the resource a list holding the downloaded bytes; any other status leaves both empty. Only
/// http and https URLs are fetched.
class HttpLoader : public LoaderBase {
public:
    /// `runner` owns the download routine (the application's routine runner); with none the
    /// routine runs unowned.
    HttpLoader(std::string url, Callback callback, engine::Component* runner, ParamList params = {});

    void Load() override;

    const std::string& Url() const { return _sourcePath; }
    /// Whole-request timeout in seconds; 0 waits without limit.
    int Timeout() const { return _timeout; }
    void SetTimeout(int seconds) { _timeout = seconds < 0 ? 0 : seconds; }
    /// The HTTP status of the answer (0 before one arrived).
    long ResponseCode() const { return _responseCode; }

private:
    static engine::Routine Run(std::shared_ptr<HttpLoader> self);

    engine::Ref<engine::Component> _runner;
    bool _hasRunner = false;
    int _timeout = 1;
    long _responseCode = 0;
};

}  // namespace NorkCore
