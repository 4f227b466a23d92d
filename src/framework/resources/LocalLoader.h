#pragma once
#include <string>

#include "framework/resources/LoaderBase.h"

namespace NorkCore {

/// Loads an object template file from the project folder (the assets root): `SourcePath()` is
/// that folder joined with the path plus ".json". Synchronous: the callback runs before `Load()`
/// returns. A missing file gives no resource and no message; a path leaving the folder or a
/// broken file gives no resource and an error text.
class LocalLoader : public LoaderBase {
public:
    LocalLoader(std::string path, Callback callback, ParamList params = {});

    void Load() override;

private:
    bool _resolved = false;
};

}  // namespace NorkCore
