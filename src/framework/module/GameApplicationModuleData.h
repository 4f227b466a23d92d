#pragma once

namespace NorkCore {

/// Base of the modules' configuration records.
class GameApplicationModuleData {
public:
    virtual ~GameApplicationModuleData() = default;
};

}  // namespace NorkCore
