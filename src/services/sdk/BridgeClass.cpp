/*
 * Gives out bridge objects by class and method name: the constructor settles whether the name is
 * known, and CallStatic relies on that answer.
 */
#include "services/sdk/BridgeClass.h"

#include "engine/log/Log.h"
#include "services/sdk/SdkMain.h"

BridgeClass::BridgeClass(std::string className) : _className(std::move(className)) {
    _exists = _className == SdkMain::kClassName;
    if (!_exists) engine::Log::Error("bridge: no class {}", _className);
}

std::shared_ptr<BridgeObject> BridgeClass::CallStatic(std::string_view method,
                                                      const std::vector<std::string>& args) const {
    // The constructor has already logged the unknown class, so this null comes without a second
    // message.
    if (!_exists) return nullptr;
    if (method == "Instance" && args.size() == 1) return SdkMain::Instance(args[0]);
    engine::Log::Error("bridge: {} has no static {} taking {} argument(s)", _className, method, args.size());
    return nullptr;
}
