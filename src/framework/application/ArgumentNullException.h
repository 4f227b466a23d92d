#pragma once
#include <stdexcept>
#include <string>

namespace NorkCore {

/// A required argument was missing; `ParamName()` names it ("gameApplicationInfo", ...).
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace NorkCore
