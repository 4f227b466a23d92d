#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceRequest.h"
#include "engine/assets/Template.h"

namespace engine {

/// Loads resources by resource path: the path of a file under the assets root, with '/' as the
/// separator and, for templates, without the ".json" extension ("Levels/3" is
/// `<root>/Levels/3.json`). Paths that are absolute or leave the root are refused. Parsed
/// templates are cached per context; a failure yields null (or an empty result), an error text
/// (`LastError`) and one error line in the log per path and context. The root and the cache belong
/// to the current context; every call needs one, except `Root` and `DefaultRoot`.
class Resources {
public:
    /// Sets the current context's assets root (`--assets-dir`) and empties its cache.
    static void SetRoot(std::filesystem::path dir);
    /// The root in use: the one set in the current context, else `DefaultRoot()`.
    static std::filesystem::path Root();
    /// `$LOOPSNAKE_ASSETS`, else the installed `../share/loopsnake/assets` beside the executable's
    /// folder, else the first "assets" folder found walking up from the executable, then from the
    /// working directory; else "assets".
    static std::filesystem::path DefaultRoot();

    /// The template at `path`, parsed once per context; null when it is missing or broken.
    static std::shared_ptr<const Template> Load(std::string_view path);
    /// A request that loads `path` on a later frame.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// Every template directly inside `folder` ("" = the root), sorted by name; broken files are
    /// left out (each logged).
    static std::vector<std::shared_ptr<const Template>> LoadAll(std::string_view folder);
    /// The text of a text resource (config JSON, tables): the file `path` itself if it exists,
    /// else `path` + ".json", ".csv", ".txt" or ".bytes", the first that exists.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Whether a template exists at `path`.
    static bool Exists(std::string_view path);

    /// The error of the last failed call (empty after a success).
    static const std::string& LastError();
    /// The error recorded for `path` in this context, if its load failed.
    static std::string ErrorFor(std::string_view path);
    /// Drops the current context's cache (templates already handed out stay valid).
    static void ClearCache();

    /// The file behind a resource path plus `extension`, or nullopt with the reason in `error`
    /// (escaping paths, malformed names).
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension,
                                                        std::string* error = nullptr);

private:
    struct Cache;
    static Cache& State();
};

}  // namespace engine
