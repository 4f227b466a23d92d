#include "engine/assets/Resources.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/assets/FieldReader.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxResourceBytes = RegularFile::kMaxDataBytes;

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

// The assets root as the file system resolves it, taken once per root setting, and the folders
// under it already found to be real folders. A resource path is checked lexically first (no
// absolute names, no ".."), so it can leave the root only through a symbolic link: each folder is
// looked at once (one lstat), the file on every load, and only a link is canonicalised.
struct ResolvedRoot {
    fs::path given;
    fs::path real;  // empty while the root does not exist
    /// The root folder opened once, so a file is opened relative to it without walking the
    /// root's own path again.
    int fd = -1;
    bool resolved = false;
    std::set<std::string, std::less<>> plainFolders;
};

std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}

// The one resolution kept for the process's root setting. Needs RootMutex().
ResolvedRoot& ResolvedState() {
    static ResolvedRoot state;
    return state;
}

// The resolution of `root`, redone when the root setting changed. Needs RootMutex().
ResolvedRoot& ResolvedFor(const fs::path& root) {
    ResolvedRoot& state = ResolvedState();
    if (!state.resolved || state.given != root) {
        state.given = root;
        std::error_code ec;
        state.real = fs::canonical(root, ec);
        if (ec) state.real.clear();
        state.plainFolders.clear();
        if (state.fd >= 0) ::close(state.fd);
        state.fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // A root that does not exist yet is resolved again on the next look-up.
        state.resolved = !state.real.empty() && state.fd >= 0;
    }
    return state;
}

void ForgetResolvedRoot() {
    std::lock_guard lock(RootMutex());
    ResolvedState().resolved = false;
}

bool LinkLeadsInside(const fs::path& link, const fs::path& realRoot) {
    std::error_code ec;
    fs::path target = fs::weakly_canonical(link, ec);
    if (ec || realRoot.empty()) return false;
    return std::mismatch(realRoot.begin(), realRoot.end(), target.begin(), target.end()).first ==
           realRoot.end();
}

enum class EntryKind { Missing, Folder, Other, Link };

EntryKind KindOf(const fs::path& entry) {
    std::error_code ec;
    switch (fs::symlink_status(entry, ec).type()) {
        case fs::file_type::symlink:
            return EntryKind::Link;
        case fs::file_type::directory:
            return EntryKind::Folder;
        case fs::file_type::not_found:
        case fs::file_type::none:
            return EntryKind::Missing;
        default:
            return EntryKind::Other;
    }
}

// Whether the last part of `file` keeps it inside the root: a missing entry does (the load
// reports it as missing), a link only when it resolves inside.
bool LeafStaysInside(const fs::path& file, const fs::path& realRoot) {
    return KindOf(file) != EntryKind::Link || LinkLeadsInside(file, realRoot);
}

// Whether the folders of `relative`, a lexically checked resource path ("a/b/c"), keep inside the
// root. Needs RootMutex().
bool FoldersStayInside(std::string_view relative, const fs::path& root, ResolvedRoot& r) {
    for (auto slash = relative.find('/'); slash != std::string_view::npos;
         slash = relative.find('/', slash + 1)) {
        const std::string_view folder = relative.substr(0, slash);
        if (r.plainFolders.find(folder) != r.plainFolders.end()) continue;
        const fs::path entry = root / folder;
        switch (KindOf(entry)) {
            case EntryKind::Folder:
                if (r.resolved) r.plainFolders.emplace(folder);
                break;
            case EntryKind::Link:
                if (!LinkLeadsInside(entry, r.real)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

// Whether `relative` and `file` (the root joined with it plus its extension) keep inside the root.
bool IsInside(std::string_view relative, const fs::path& file, const fs::path& root) {
    std::lock_guard lock(RootMutex());
    ResolvedRoot& r = ResolvedFor(root);
    return FoldersStayInside(relative, root, r) && LeafStaysInside(file, r.real);
}

enum class Opened { File, Missing, NotRegular, TooLarge, Outside };

// Opens the regular file `relative` (a lexically checked resource path plus its extension) for
// reading; its folders must have been checked. One openat: a link as the last part shows as
// ELOOP, and only then is it resolved.
Opened OpenInside(const std::string& relative, const fs::path& root, int& fd) {
    std::lock_guard lock(RootMutex());
    ResolvedRoot& r = ResolvedFor(root);
    // The joined path only where the root could not be opened, or for a link.
    const fs::path whole = r.fd >= 0 ? fs::path() : root / relative;
    const int dir = r.fd >= 0 ? r.fd : AT_FDCWD;
    const char* name = r.fd >= 0 ? relative.c_str() : whole.c_str();
    std::error_code ec;
    fd = RegularFile::OpenAt(dir, name, O_NOFOLLOW, ec, kMaxResourceBytes);
    if (fd < 0 && ec == std::errc::too_many_symbolic_link_levels) {
        if (!LinkLeadsInside(root / relative, r.real)) return Opened::Outside;
        fd = RegularFile::OpenAt(dir, name, 0, ec, kMaxResourceBytes);
    }
    if (fd < 0 && ec == std::errc::file_too_large) return Opened::TooLarge;
    if (fd < 0) return ec == RegularFile::NotRegular() ? Opened::NotRegular : Opened::Missing;
    return Opened::File;
}

// Reads the whole file open as `fd` (and closes it); `name()` names it in errors.
template <typename Name>
std::optional<std::string> ReadOpened(int fd, const Name& name, std::string& error) {
    std::string text;
    const std::error_code ec = RegularFile::ReadOpened(fd, text, kMaxResourceBytes);
    ::close(fd);
    if (ec) {
        error = fmt::format("{}: {}", name(), RegularFile::Describe(ec, kMaxResourceBytes));
        return std::nullopt;
    }
    return text;
}

// Reads a whole regular file; nullopt with the reason in `error`.
std::optional<std::string> ReadWhole(const fs::path& file, std::string& error) {
    std::string text;
    if (const std::error_code ec = RegularFile::Read(file, text, kMaxResourceBytes)) {
        error = fmt::format("{}: {}", file.string(), RegularFile::Describe(ec, kMaxResourceBytes));
        return std::nullopt;
    }
    return text;
}

// What makes `path` no resource path, judged by its text alone: absolute, other separators, "..",
// empty or "." parts.
std::optional<std::string_view> NameProblem(std::string_view path) {
    if (!path.empty() && path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string_view::npos) return "use '/' as the separator";
    if (path.find('\0') != std::string_view::npos) return "contains a NUL character";
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return "leaves the assets folder";
        if (part.empty() || part == ".") return "has an empty or '.' part";
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return std::nullopt;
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
    ForgetResolvedRoot();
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
        // An installed program, <prefix>/bin/loopsnake, reads <prefix>/share/loopsnake/assets
        // (first, so an install inside a source tree still uses its own copy).
        fs::path installed = exe.parent_path().parent_path() / "share" / "loopsnake" / "assets";
        if (fs::is_directory(installed / "Config", ec)) return installed;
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
    if (auto why = NameProblem(path)) {
        if (error) *error = fmt::format("resource path \"{}\": {}", path, *why);
        return std::nullopt;
    }
    const fs::path root = Root();
    fs::path file = root / path;
    if (!extension.empty()) file += extension;
    // A symbolic link inside the root could still point outside it.
    if (!IsInside(path, file, root)) {
        if (error) *error = fmt::format("resource path \"{}\": leaves the assets folder", path);
        return std::nullopt;
    }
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
    const fs::path root = Root();
    bool inside = false;
    if (auto why = NameProblem(path)) {
        error = fmt::format("resource path \"{}\": {}", path, *why);
    } else {
        std::lock_guard lock(RootMutex());
        inside = FoldersStayInside(path, root, ResolvedFor(root));
        if (!inside) error = fmt::format("resource path \"{}\": leaves the assets folder", path);
    }
    if (inside) {
        std::string name(path);
        const std::size_t base = name.size();
        for (const char* ext : {"", ".json", ".csv", ".txt", ".bytes"}) {
            name.resize(base);
            name += ext;
            int fd = -1;
            const Opened opened = OpenInside(name, root, fd);
            if (opened == Opened::File) {
                if (auto text = ReadOpened(
                        fd, [&] { return (root / name).string(); }, error)) {
                    cache.lastError.clear();
                    return text;
                }
                break;
            }
            if (opened == Opened::TooLarge) {
                error = fmt::format("{}: {}", (root / name).string(),
                                    RegularFile::Describe(std::make_error_code(std::errc::file_too_large),
                                                          kMaxResourceBytes));
                break;
            }
            // Something else of a tried name (a FIFO, a device, a link out) is named if no file
            // turns up.
            if (opened == Opened::NotRegular && error.empty())
                error = fmt::format("{}: {}", (root / name).string(), RegularFile::NotRegular().message());
            // The name as given leading out is refused; an extension tried is only skipped.
            if (opened == Opened::Outside && !*ext) {
                error = fmt::format("resource path \"{}\": leaves the assets folder", path);
                break;
            }
            if (opened == Opened::Outside && error.empty())
                error = fmt::format("resource path \"{}\": {} leaves the assets folder", path, name);
        }
        if (error.empty()) {
            error = fmt::format("missing text asset \"{}\": {}[.json|.csv|.txt|.bytes]: no such file", path,
                                (root / path).string());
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
