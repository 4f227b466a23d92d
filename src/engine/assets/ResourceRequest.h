#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

/// An asynchronous template load: done on a later frame (in that frame's Update hooks, before
/// routines resume), with the template or an error text. A routine waits for it with
/// `co_await WaitFor{request}`.
class ResourceRequest : public AsyncOperation {
public:
    ResourceRequest(std::string path, long frame) : _path(std::move(path)), _frame(frame) {}

    bool isDone() const override { return _done; }
    const std::string& path() const { return _path; }
    /// The loaded template; null until done, and null when the load failed.
    const std::shared_ptr<const Template>& asset() const { return _asset; }
    /// Why the load failed (empty on success or while pending).
    const std::string& error() const { return _error; }
    /// Calls `fn` once when the request is done (at once if it already is).
    void OnCompleted(std::function<void(const ResourceRequest&)> fn);

private:
    friend class Resources;
    void Complete(std::shared_ptr<const Template> asset, std::string error);

    std::string _path;
    long _frame;  // the frame it was made in; it completes in a later one
    bool _done = false;
    std::shared_ptr<const Template> _asset;
    std::string _error;
    std::vector<std::function<void(const ResourceRequest&)>> _completed;
};

}  // namespace engine
