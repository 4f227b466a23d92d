/*
 * Detects templates whose component fields lead back to a template already being followed, and
 * loads the template a field names. FindCycle starts a depth-first walk in which From opens a
 * template by path and Visit follows its declared fields and children, calling From again for a
 * new path. The answer is kept per context. Load runs this check after the named template has
 * loaded.
 */
#include "engine/assets/TemplateReferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// An entry holding nullopt means the path was walked and no cycle was found; a path not yet walked
// has no entry.
struct CycleCache {
    std::map<std::string, std::optional<std::string>, std::less<>> byPath;
};

class Walker {
public:
    std::optional<std::string> From(const std::string& path) {
        // The path joins the chain before its fields are visited, so a template naming itself is
        // caught. One that is missing or cannot be loaded counts as having no cycle.
        _chain.push_back(path);
        std::optional<std::string> found;
        if (auto t = Resources::Exists(path) ? Resources::Load(path) : nullptr) found = Visit(*t);
        _chain.pop_back();
        if (!found) _clear.insert(path);
        return found;
    }

private:
    std::optional<std::string> Visit(const Template& t) {
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        for (const TemplateComponent& c : t.components()) {
            for (const std::string& key : registry.TemplateFields(c.type)) {
                auto it = c.fields.find(key);
                if (it == c.fields.end() || !it->is_string() || it->get<std::string>().empty()) continue;
                const std::string next = it->get<std::string>();
                // Only the loop is reported, not the way into it: with the chain A, B, C and a
                // field naming B, the text is "B -> C -> B".
                if (auto on = std::find(_chain.begin(), _chain.end(), next); on != _chain.end()) {
                    std::string chain;
                    for (; on != _chain.end(); ++on) chain += *on + " -> ";
                    return chain + next;
                }
                if (_clear.count(next)) continue;
                if (auto found = From(next)) return found;
            }
        }
        // Children belong to the same template, so they are visited without a new chain entry.
        for (const Template& child : t.children()) {
            if (auto found = Visit(child)) return found;
        }
        return std::nullopt;
    }

    std::vector<std::string> _chain;
    // Templates already walked to the end without coming back: a shared grass is walked once.
    std::set<std::string, std::less<>> _clear;
};

}  // namespace

std::optional<std::string> TemplateReferences::FindCycle(std::string_view path) {
    auto& cache = Context::Current().Service<CycleCache>().byPath;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto found = Walker().From(std::string(path));
    cache.emplace(std::string(path), found);
    return found;
}

std::shared_ptr<const Template> TemplateReferences::Load(const FieldReader& fields, std::string_view key) {
    const std::string path = fields.String(key);
    if (path.empty()) return nullptr;
    auto t = Resources::Load(path);
    if (!t) {
        Log::Error("{}: {} names \"{}\", which cannot be loaded", fields.source(), key, path);
        return nullptr;
    }
    // A cycle further down also refuses this field, even when `path` itself is not part of the
    // loop.
    if (auto chain = FindCycle(path)) fields.Fail(key, fmt::format("instantiates itself: {}", *chain));
    return t;
}

}  // namespace engine
