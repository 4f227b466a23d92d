#pragma once
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "framework/resources/ZipArchive.h"

namespace NorkCore {

/// Reading an asset of a packed archive as an object template.
struct TemplateFromArchive {
    /// The template stored as `asset` (or `asset`.json) in the archive. A missing asset gives
    /// null and no error; an unreadable or broken one gives null and the reason in `error`.
    static std::shared_ptr<const engine::Template> Load(const ZipArchive& archive, const std::string& asset,
                                                        std::string& error);
};

}  // namespace NorkCore
