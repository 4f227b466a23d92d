#include "framework/resources/LocalLoader.h"

#include <exception>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/RegularFile.h"

namespace NorkCore {
LocalLoader::LocalLoader(std::string path, Callback callback, ParamList params)
    : LoaderBase(std::move(path), std::move(callback), std::move(params)) {
    if (auto file = engine::Resources::Resolve(_sourcePath, ".json")) {
        _sourcePath = file->string();
        _resolved = true;
    }
}

void LocalLoader::Load() {
    if (!_resolved) {
        _errorMessage = "can not load resources from path:" + _sourcePath;
        Finish();
        return;
    }
    std::string text;
    if (const std::error_code ec = engine::RegularFile::Read(_sourcePath, text)) {
        // A missing file is an empty result, as the loader has always given it.
        if (ec != std::errc::no_such_file_or_directory)
            _errorMessage = _sourcePath + ": " + engine::RegularFile::Describe(ec);
    } else {
        try {
            const auto slash = _sourcePath.find_last_of('/');
            std::string name = _sourcePath.substr(slash == std::string::npos ? 0 : slash + 1);
            if (name.size() > 5) name.resize(name.size() - 5);  // drop ".json"
            _resource =
                std::make_shared<const engine::Template>(engine::Template::Parse(text, _sourcePath, name));
        } catch (const std::exception& e) {
            _errorMessage = e.what();
        }
    }
    Finish();
}

}  // namespace NorkCore
