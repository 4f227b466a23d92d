#include "Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace loopsnake {
namespace {

struct Arity {
    const char* name;
    int min;
    int max;
    const char* usage;
};

constexpr Arity kActions[] = {
    {"joystick", 2, 2, "joystick X Y"},
    {"release", 0, 0, "release"},
    // Object names may hold spaces ("Button (1)"): the rest of the line is the path.
    {"click", 1, 64, "click <panel>/<child path>"},
    {"key", 1, 1, "key <name>"},
    {"dump", 0, 1, "dump [label]"},
    {"screenshot", 1, 1, "screenshot FILE"},
    {"quit", 0, 0, "quit"},
};

bool ParseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::variant<Script, std::string> ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto hash = raw.find('#');
        std::string body = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(body);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        auto fail = [&](const std::string& why) { return fmt::format("{}:{}: {}", file, lineNo, why); };
        ScriptAction a;
        a.line = lineNo;
        if (!ParseNumber(parts[0], a.time) || a.time < 0) {
            return fail(fmt::format("'{}' is not a time in seconds", parts[0]));
        }
        if (parts.size() < 2) return fail("missing action after the time");
        a.action = parts[1];
        a.args.assign(parts.begin() + 2, parts.end());
        const Arity* arity = nullptr;
        for (const auto& k : kActions) {
            if (a.action == k.name) arity = &k;
        }
        if (!arity) return fail(fmt::format("unknown action '{}'", a.action));
        int n = static_cast<int>(a.args.size());
        if (n < arity->min || n > arity->max) return fail(fmt::format("expected '{}'", arity->usage));
        if (a.action == "joystick") {
            for (const auto& v : a.args) {
                double d = 0;
                if (!ParseNumber(v, d) || d < -1.0 || d > 1.0) {
                    return fail(fmt::format("joystick deflection '{}' is not a number in [-1, 1]", v));
                }
            }
        }
        if (a.action == "click") {
            std::string path = a.args[0];
            for (std::size_t i = 1; i < a.args.size(); ++i) path += " " + a.args[i];
            a.args = {path};
        }
        if (a.action == "click" && a.args[0].find('/') == std::string::npos) {
            return fail("expected 'click <panel>/<child path>'");
        }
        script.actions.push_back(std::move(a));
    }
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.time < y.time; });
    return script;
}

std::variant<Script, std::string> LoadScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return fmt::format("{}: cannot read the script", path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str(), path);
}

}  // namespace loopsnake
