/*
 * Finds an asset's entry in an open archive, reads its text and parses it into a template, turning
 * parse exceptions into an error text so that callers deal only with null.
 */
#include "framework/resources/TemplateFromArchive.h"

#include <exception>

namespace NorkCore {

std::shared_ptr<const engine::Template> TemplateFromArchive::Load(const ZipArchive& archive,
                                                                  const std::string& asset,
                                                                  std::string& error) {
    auto entry = archive.FindAssetEntry(asset);
    if (!entry) return nullptr;
    auto text = archive.Read(*entry, &error);
    if (!text) return nullptr;
    // "units/tank" gives "tank". Without a slash, `npos + 1` wraps to 0 and the whole name is
    // kept.
    const std::string fallbackName = asset.substr(asset.find_last_of('/') + 1);
    try {
        return std::make_shared<const engine::Template>(
            engine::Template::Parse(*text, archive.path() + "/" + *entry, fallbackName));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace NorkCore
