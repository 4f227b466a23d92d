#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Receivers of headless-script actions (`joystick`, `key`, `click`, ...). A subsystem that can
/// carry out an action registers a handler for it; an action without one is reported as
/// unhandled in the log and the run goes on.
class ScriptActions {
public:
    /// Returns an empty text on success, or why the action was refused (logged by the driver).
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    void Set(std::string action, Handler handler) { _handlers[std::move(action)] = std::move(handler); }
    void Clear(const std::string& action) { _handlers.erase(action); }
    const Handler* Find(std::string_view action) const {
        auto it = _handlers.find(action);
        return it == _handlers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Handler, std::less<>> _handlers;
};

}  // namespace engine
