/*
 * Builds a JSON snapshot of the current context: clocks, scene roots, registered sections and the
 * log. Subsystems add named sections, and Capture calls them in the order they were added.
 */
#include "engine/core/StateDump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Clocks are sums of frame times; rounding keeps "2 s" reading as 2.0 rather than 1.9999999999.
double Rounded(double v) {
    return std::round(v * 1e6) / 1e6;
}
}  // namespace

void StateDump::Add(std::string name, Section section) {
    // Adding an existing name replaces its section and moves it to the end.
    Remove(name);
    _sections.emplace_back(std::move(name), std::move(section));
}

void StateDump::Remove(const std::string& name) {
    std::erase_if(_sections, [&](const auto& s) { return s.first == name; });
}

nlohmann::json StateDump::Capture() const {
    auto& ctx = Context::Current();
    const TimeState& t = ctx.time();
    nlohmann::json j = nlohmann::json::object();
    j["frame"] = t.frameCount;
    j["time"] = Rounded(t.unscaledTime);
    j["gameTime"] = Rounded(t.time);
    j["timeScale"] = t.timeScale;
    nlohmann::json roots = nlohmann::json::array();
    for (GameObject* g : ctx.scene().Roots()) roots.push_back(g->name());
    j["scene"] = {{"roots", roots}, {"objectCount", ctx.scene().ObjectCount()}};
    // Sections run before the log is read, so what one logs can appear in the same dump. A section
    // named like an entry above, such as "time", would overwrite it, while one named "log" would
    // itself be overwritten.
    for (const auto& [name, section] : _sections) j[name] = section();
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& e : Log::RecentErrors()) errors.push_back(e);
    nlohmann::json warnings = nlohmann::json::array();
    for (const auto& w : Log::RecentWarnings()) warnings.push_back(w);
    j["log"] = {{"errorCount", Log::ErrorCount()},
                {"warningCount", Log::WarningCount()},
                {"errors", errors},
                {"warnings", warnings}};
    return j;
}

}  // namespace engine
