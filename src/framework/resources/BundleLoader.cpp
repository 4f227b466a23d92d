/*
 * Turns a bundle directory into one object template and keeps it for later loads of the same path.
 * The constructor derives the bundle name and manifest path, and `Load()` does the rest in a fixed
 * order: manifest file check, cache lookup, dependency list, dependency archives, then the
 * bundle's own archive. Each return path of `Load()` sets either a resource or, where a reason is
 * known, an error text, and then calls `Finish()`. Only a successfully parsed template enters the
 * cache, so a failed load is tried afresh next time.
 */
#include "framework/resources/BundleLoader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Context.h"
#include "framework/resources/GameResourceConfig.h"
#include "framework/resources/TemplateFromArchive.h"
#include "framework/resources/ZipArchive.h"

namespace NorkCore {
namespace {

/// Bundles loaded in this run, by directory.
struct BundleCache {
    std::map<std::string, std::shared_ptr<const engine::Template>> loaded;
};

// A dependency must be a file of the bundle's own directory.
bool IsPlainFileName(const std::string& name) {
    // Both separators are refused, so joining the name to the directory cannot climb out of it or
    // go into a subfolder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string LastComponent(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    // With trailing separators gone, "packs/hero/" has become "packs/hero" and yields "hero".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The dependency list of `bundle`; nothing when the manifest is not readable as one.
std::optional<std::vector<std::string>> ReadDependencies(const std::string& text, const std::string& bundle) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into "not readable".
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::vector<std::string> deps;
    auto all = json.find("dependencies");
    // An absent or null list means the bundle has no dependencies, which is valid; a value of the
    // wrong type fails the whole manifest instead.
    if (all == json.end() || all->is_null()) return deps;
    if (!all->is_object()) return std::nullopt;
    auto mine = all->find(bundle);
    if (mine == all->end() || mine->is_null()) return deps;
    if (!mine->is_array()) return std::nullopt;
    for (const auto& d : *mine) {
        if (!d.is_string() || !IsPlainFileName(d.get<std::string>())) return std::nullopt;
        deps.push_back(d.get<std::string>());
    }
    return deps;
}

}  // namespace

BundleLoader::BundleLoader(std::string directory, Callback callback, ParamList params)
    : LoaderBase(std::move(directory), std::move(callback), std::move(params)) {
    // Reads `_sourcePath` because `directory` has already been moved into the base class.
    _bundleName = LastComponent(_sourcePath);
    _manifestPath = GameResourceConfig::JoinPath(_sourcePath, kManifestArchive);
}

void BundleLoader::Load() {
    std::error_code ec;
    // This comes before the cache lookup, so even a cached bundle reports an error once its
    // manifest file is gone.
    if (!std::filesystem::exists(_manifestPath, ec)) {
        _errorMessage = "load package does not exist:" + _manifestPath;
        Finish();
        return;
    }
    auto& cache = engine::Context::Current().Service<BundleCache>().loaded;
    if (auto it = cache.find(_sourcePath); it != cache.end()) {
        _resource = it->second;
        Finish();
        return;
    }

    // Unset means the manifest could not be used; an empty list means it was read and names no
    // dependencies.
    std::optional<std::vector<std::string>> deps;
    {
        // The manifest archive is closed again before anything else is opened.
        auto manifest = ZipArchive::Open(_manifestPath);
        if (!manifest) {
            _errorMessage = "load package is null:" + _sourcePath;
            Finish();
            return;
        }
        auto text = manifest->Read(kManifestEntry);
        if (text) deps = ReadDependencies(*text, _bundleName);
        if (!deps) {
            _errorMessage = "load package manifest is null:" + _sourcePath;
            Finish();
            return;
        }
    }

    // Every asset is read into memory at once, so the archives can close when this returns.
    std::vector<std::unique_ptr<ZipArchive>> opened;
    // Nothing is read from the dependency archives here, but one that cannot be opened fails the
    // load before the bundle itself is touched.
    for (const std::string& dep : *deps) {
        const std::string depPath = GameResourceConfig::JoinPath(_sourcePath, dep);
        auto archive = ZipArchive::Open(depPath);
        if (!archive) {
            _errorMessage = "load package is null:" + depPath;
            Finish();
            return;
        }
        opened.push_back(std::move(archive));
    }
    const std::string bundlePath = GameResourceConfig::JoinPath(_sourcePath, _bundleName);
    auto bundle = ZipArchive::Open(bundlePath);
    if (!bundle) {
        _errorMessage = "load package is null:" + bundlePath;
        Finish();
        return;
    }
    std::string error;
    if (auto asset = TemplateFromArchive::Load(*bundle, _bundleName, error)) {
        // `emplace` leaves an entry that is already there alone, so the resource is taken from the
        // map and not from `asset`.
        _resource = cache.emplace(_sourcePath, std::move(asset)).first->second;
    } else {
        // The text stays empty when the archive simply has no such asset, so that case ends with
        // neither a resource nor a message.
        _errorMessage = std::move(error);
    }
    Finish();
}

}  // namespace NorkCore
