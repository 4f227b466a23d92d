#include "Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

#include "WindowSize.h"
#include "engine/core/NumberText.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/RegularFile.h"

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
    {"touch", 2, 2, "touch X Y"},
    {"untouch", 0, 0, "untouch"},
    // Object names may hold spaces ("Button (1)"): the rest of the line is the path.
    {"click", 1, 64, "click <panel>/<child path>"},
    {"key", 1, 1, "key <name>"},
    {"button", 1, 1, "button <controller button>"},
    // A pointer's raw movement in window pixels, for presses on UI that drags (a scroll list).
    {"pointer", 3, 3, "pointer down|move|up X Y"},
    {"dump", 0, 1, "dump [label]"},
    {"screenshot", 1, 1, "screenshot FILE"},
    // The window resized (through the window manager, where there is one) or made fullscreen.
    {"window", 1, 1, "window WxH|fullscreen|windowed"},
    // The app going to the background and back, as a window's minimise and restore report it.
    {"pause", 0, 0, "pause"},
    {"resume", 0, 0, "resume"},
    {"quit", 0, 0, "quit"},
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// A finite decimal number ("0.5", "-1", "2e-1"); hexadecimal floats, "inf" and "nan" are not,
/// since the action that receives the value reads only the decimal form.
bool ParseNumber(std::string_view s, double& out) {
    if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::variant<Script, std::string> ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::string_view all = text;
    if (all.starts_with(kUtf8Bom)) all.remove_prefix(kUtf8Bom.size());
    std::istringstream in{std::string(all)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) { return fmt::format("{}:{}: {}", file, lineNo, why); };
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > kMaxScriptLineBytes) {
            return fail(fmt::format("the line is longer than {} characters", kMaxScriptLineBytes));
        }
        auto hash = raw.find('#');
        std::string body = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(body);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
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
        if (a.action == "pointer") {
            if (a.args[0] != "down" && a.args[0] != "move" && a.args[0] != "up")
                return fail("expected 'pointer down|move|up X Y'");
            for (std::size_t i = 1; i < 3; ++i) {
                double d = 0;
                if (!ParseNumber(a.args[i], d))
                    return fail(fmt::format("pointer position '{}' is not a number of pixels", a.args[i]));
            }
        }
        if (a.action == "touch") {
            for (const auto& v : a.args) {
                double d = 0;
                if (!ParseNumber(v, d) || d < 0.0 || d > 1.0) {
                    return fail(fmt::format("touch position '{}' is not a number in [0, 1]", v));
                }
            }
        }
        if (a.action == "click") {
            std::string path = a.args[0];
            for (std::size_t i = 1; i < a.args.size(); ++i) path += " " + a.args[i];
            a.args = {path};
        }
        if (a.action == "key" && engine::KeyNames::Canonical(a.args[0]).empty()) {
            return fail(fmt::format("'{}' names no key (e.g. Space, Escape, UpArrow, W, F1)", a.args[0]));
        }
        if (a.action == "button" && engine::KeyNames::ControllerButton(a.args[0]).empty()) {
            return fail(
                fmt::format("'{}' names no controller button (a, b, x, y, start, back, up, down, left, "
                            "right, lb, rb)",
                            a.args[0]));
        }
        if (a.action == "window" && a.args[0] != "fullscreen" && a.args[0] != "windowed") {
            std::string why;
            if (!ParseWindowSize(a.args[0], "window", &why)) return fail(why + ", fullscreen or windowed");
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
    std::string text;
    if (const std::error_code ec = engine::RegularFile::Read(path, text, kMaxScriptBytes)) {
        if (ec == engine::RegularFile::NotRegular())
            return fmt::format("{}: a script must be a regular file", path);
        if (ec == std::errc::file_too_large)
            return fmt::format("{}: the script is larger than {} MiB", path, kMaxScriptBytes >> 20);
        return fmt::format("{}: cannot read the script ({})", path, ec.message());
    }
    return ParseScript(text, path);
}

}  // namespace loopsnake
