/*
 * Reads a template file from the project folder in two stages. The constructor resolves the path
 * and replaces `_sourcePath` with the full file name, and `Load()` then reads and parses that
 * file, or reports an error if resolving failed.
 */
#include "framework/resources/LocalLoader.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

namespace NorkCore {
LocalLoader::LocalLoader(std::string path, Callback callback, ParamList params)
    : LoaderBase(std::move(path), std::move(callback), std::move(params)) {
    if (auto file = engine::Resources::Resolve(_sourcePath, ".json")) {
        _sourcePath = file->string();
        _resolved = true;
    }
}

void LocalLoader::Load() {
    // `_sourcePath` still holds the path as it was given, so the message shows the caller's own
    // text.
    if (!_resolved) {
        _errorMessage = "can not load resources from path:" + _sourcePath;
        Finish();
        return;
    }
    std::ifstream in(_sourcePath, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            const auto slash = _sourcePath.find_last_of('/');
            std::string name = _sourcePath.substr(slash == std::string::npos ? 0 : slash + 1);
            // "props/crate.json" first becomes "crate.json", then "crate". The length check keeps
            // the subtraction from going below zero.
            if (name.size() > 5) name.resize(name.size() - 5);  // drop ".json"
            _resource = std::make_shared<const engine::Template>(
                engine::Template::Parse(text.str(), _sourcePath, name));
        } catch (const std::exception& e) {
            _errorMessage = e.what();
        }
    }
    Finish();
}

}  // namespace NorkCore
