#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An object on the far side of the Android bridge: methods called by name with string arguments.
class BridgeObject {
public:
    virtual ~BridgeObject() = default;
    /// Calls `method`; an unknown method or a wrong number of arguments is logged as an error.
    virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

/// A class of the Android bridge by its full name, as the game reaches it: static calls by name.
/// The desktop build knows one class, the maker's SDK bridge (`SdkMain`).
class BridgeClass {
public:
    explicit BridgeClass(std::string className);

    /// False when the bridge has no class of this name (logged once, at construction).
    bool exists() const { return _exists; }
    const std::string& className() const { return _className; }

    /// Calls the static `method`; the object it returns, or null (logged) when it returns none.
    std::shared_ptr<BridgeObject> CallStatic(std::string_view method,
                                             const std::vector<std::string>& args) const;

private:
    std::string _className;
    bool _exists = false;
};
