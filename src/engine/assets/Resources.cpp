#include "engine/assets/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/assets/FieldReader.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxResourceBytes = 64u * 1024u * 1024u;

std::optional<fs::path> FindAssetsUpFrom(fs::path dir) {
    std::error_code ec;
    for (int depth = 0; depth < 8 && !dir.empty(); ++depth) {
        // The game's own folder holds its configuration; a stray "assets" folder (a build
        // directory of that name, say) does not count.
        fs::path candidate = dir / "assets";
        if (fs::is_directory(candidate / "Config", ec)) return candidate;
        fs::path up = dir.parent_path();
        if (up == dir) break;
        dir = up;
    }
    return std::nullopt;
}

bool IsInside(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto fi = f.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
        if (ri->empty()) continue;  // a trailing separator of the root
        if (fi == f.end() || *fi != *ri) return false;
    }
    return true;
}

// Reads a whole regular file; nullopt with the reason in `error`.
std::optional<std::string> ReadWhole(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("{}: no such file", file.string());
        return std::nullopt;
    }
    auto size = fs::file_size(file, ec);
    if (ec || size > kMaxResourceBytes) {
        error = fmt::format("{}: {}", file.string(), ec ? ec.message() : std::string("file too large"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be opened", file.string());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        error = fmt::format("{}: read error", file.string());
        return std::nullopt;
    }
    return out.str();
}

std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

struct Resources::Cache {
    struct Entry {
        std::shared_ptr<const Template> asset;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> templates;
    std::map<std::string, std::string, std::less<>> textErrors;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
    std::string lastError;
    bool hooked = false;
    /// The root set for this context (`--assets-dir`); the default root otherwise.
    std::optional<fs::path> root;

    void Fail(std::string message) {
        Log::Error("{}", message);
        lastError = std::move(message);
    }

    // Requests made in an earlier frame complete now.
    void CompletePending() {
        const long frame = Context::Current().time().frameCount;
        std::vector<std::shared_ptr<ResourceRequest>> due;
        std::erase_if(pending, [&](const std::shared_ptr<ResourceRequest>& r) {
            if (r->_frame >= frame) return false;
            due.push_back(r);
            return true;
        });
        for (auto& r : due) {
            auto asset = Resources::Load(r->path());
            r->Complete(asset, asset ? std::string() : Resources::ErrorFor(r->path()));
        }
    }
};

void ResourceRequest::OnCompleted(std::function<void(const ResourceRequest&)> fn) {
    if (!fn) return;
    if (_done) {
        fn(*this);
        return;
    }
    _completed.push_back(std::move(fn));
}

void ResourceRequest::Complete(std::shared_ptr<const Template> asset, std::string error) {
    _asset = std::move(asset);
    _error = std::move(error);
    _done = true;
    auto handlers = std::move(_completed);
    _completed.clear();
    for (auto& fn : handlers) fn(*this);
}

Resources::Cache& Resources::State() {
    return Context::Current().Service<Cache>();
}

void Resources::SetRoot(fs::path dir) {
    State().root = std::move(dir);
    ClearCache();
}

fs::path Resources::Root() {
    if (Context::HasCurrent()) {
        if (const Cache* cache = Context::Current().FindService<Cache>(); cache && cache->root)
            return *cache->root;
    }
    static const fs::path fallback = DefaultRoot();
    return fallback;
}

fs::path Resources::DefaultRoot() {
    if (const char* env = std::getenv("LOOPSNAKE_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto found = FindAssetsUpFrom(exe.parent_path())) return *found;
    }
    fs::path cwd = fs::current_path(ec);
    if (!ec) {
        if (auto found = FindAssetsUpFrom(cwd)) return *found;
    }
    return fs::path("assets");
}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::string_view extension,
                                           std::string* error) {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = fmt::format("resource path \"{}\": {}", path, why);
        return std::nullopt;
    };
    if (!path.empty() && path.front() == '/') return fail("absolute paths are not allowed");
    if (path.find('\\') != std::string_view::npos) return fail("use '/' as the separator");
    if (path.find('\0') != std::string_view::npos) return fail("contains a NUL character");
    fs::path rel;
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return fail("leaves the assets folder");
        if (part.empty() || part == ".") return fail("has an empty or '.' part");
        rel /= std::string(part);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    const fs::path root = Root();
    fs::path file = root / rel;
    if (!extension.empty()) file += std::string(extension);
    // A symbolic link inside the root could still point outside it.
    if (!IsInside(file, root)) return fail("leaves the assets folder");
    return file;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    Cache& cache = State();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) {
        cache.lastError = it->second.error;
        return it->second.asset;
    }
    Cache::Entry entry;
    std::string error;
    if (auto file = Resolve(path, ".json", &error)) {
        if (auto text = ReadWhole(*file, error)) {
            try {
                entry.asset =
                    std::make_shared<const Template>(Template::Parse(*text, file->string(), LastPart(path)));
            } catch (const TemplateError& e) {
                error = e.what();
            }
        } else {
            error = fmt::format("missing asset \"{}\": {}", path, error);
        }
    }
    if (!entry.asset) {
        entry.error = error;
        cache.Fail(error);
    } else {
        cache.lastError.clear();
    }
    auto asset = entry.asset;
    cache.templates.emplace(std::string(path), std::move(entry));
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    Context& ctx = Context::Current();
    Cache& cache = State();
    if (!cache.hooked) {
        cache.hooked = true;
        ctx.AddFrameHook(FramePhase::Update, -1000, [&cache] { cache.CompletePending(); });
    }
    auto request = std::make_shared<ResourceRequest>(std::string(path), ctx.time().frameCount);
    cache.pending.push_back(request);
    return request;
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAll(std::string_view folder) {
    Cache& cache = State();
    std::vector<std::shared_ptr<const Template>> out;
    std::string error;
    auto dir = folder.empty() ? std::optional<fs::path>(Root()) : Resolve(folder, {}, &error);
    if (!dir) {
        cache.Fail(error);
        return out;
    }
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) {
        cache.Fail(fmt::format("missing asset folder \"{}\": {}: no such folder", folder, dir->string()));
        return out;
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(*dir, ec)) {
        if (e.path().extension() == ".json" && e.is_regular_file(ec))
            names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    std::string firstError;
    for (const auto& n : names) {
        std::string p = folder.empty() ? n : fmt::format("{}/{}", folder, n);
        if (auto t = Load(p)) {
            out.push_back(std::move(t));
        } else if (firstError.empty()) {
            firstError = cache.lastError;
        }
    }
    cache.lastError = firstError;
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    Cache& cache = State();
    std::string error;
    auto base = Resolve(path, {}, &error);
    if (base) {
        std::error_code ec;
        std::optional<fs::path> found;
        if (fs::is_regular_file(*base, ec)) found = *base;
        for (const char* ext : {".json", ".csv", ".txt", ".bytes"}) {
            if (found) break;
            fs::path candidate = *base;
            candidate += ext;
            if (fs::is_regular_file(candidate, ec) && IsInside(candidate, Root())) found = candidate;
        }
        if (found) {
            if (auto text = ReadWhole(*found, error)) {
                cache.lastError.clear();
                return text;
            }
        } else {
            error = fmt::format("missing text asset \"{}\": {}[.json|.csv|.txt|.bytes]: no such file", path,
                                base->string());
        }
    }
    // One log line per path and context; the error text is set every time.
    if (cache.textErrors.emplace(std::string(path), error).second) {
        cache.Fail(error);
    } else {
        cache.lastError = error;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    auto file = Resolve(path, ".json");
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

const std::string& Resources::LastError() {
    return State().lastError;
}

std::string Resources::ErrorFor(std::string_view path) {
    Cache& cache = State();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second.error;
    if (auto it = cache.textErrors.find(path); it != cache.textErrors.end()) return it->second;
    return {};
}

void Resources::ClearCache() {
    Cache& cache = State();
    cache.templates.clear();
    cache.textErrors.clear();
    cache.lastError.clear();
}

}  // namespace engine
