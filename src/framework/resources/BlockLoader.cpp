/*
 * Loads one template from a zip archive, which is opened on first use and then shared through a
 * context service by loaders with the same archive path. Load does its work in one call and
 * reaches Finish on each return path, after setting either the resource or an error message.
 */
#include "framework/resources/BlockLoader.h"

#include <map>
#include <memory>

#include "engine/core/Context.h"
#include "framework/resources/GameResourceConfig.h"
#include "framework/resources/TemplateFromArchive.h"
#include "framework/resources/ZipArchive.h"

namespace NorkCore {
namespace {

/// The opened block archives, kept for the rest of the run.
struct BlockArchives {
    // Keyed by the archive path from ArchivePath; the map owns the archives.
    std::map<std::string, std::unique_ptr<ZipArchive>> open;
};

}  // namespace

BlockLoader::BlockLoader(std::string rootPath, std::string sourcePath, Callback callback, ParamList params)
    : LoaderBase(std::move(sourcePath), std::move(callback), std::move(params)),
      _rootPath(std::move(rootPath)) {}

std::string BlockLoader::ArchivePath() const {
    return GameResourceConfig::JoinPath(_rootPath, kArchiveName);
}

void BlockLoader::Load() {
    auto& archives = engine::Context::Current().Service<BlockArchives>().open;
    const std::string path = ArchivePath();
    auto it = archives.find(path);
    if (it == archives.end()) {
        auto archive = ZipArchive::Open(path);
        if (!archive) {
            // A failed open is not stored, so the next load tries again.
            _errorMessage = "load package is null:" + _sourcePath;
            Finish();
            return;
        }
        it = archives.emplace(path, std::move(archive)).first;
    }
    std::string error;
    if (auto asset = TemplateFromArchive::Load(*it->second, _sourcePath, error)) {
        _resource = std::move(asset);
    } else {
        _errorMessage = std::move(error);
    }
    Finish();
}

}  // namespace NorkCore
