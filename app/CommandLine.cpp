#include "CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

namespace loopsnake {
namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (...) {
        return false;
    }
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

std::variant<GameOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
    GameOptions o;
    CLI::App app{"Loopsnake: steer the snake, close loops around the germs.", "loopsnake"};
    app.set_version_flag("--version", std::string("loopsnake ") + LOOPSNAKE_VERSION);
    app.footer(
        "Headless runs have no window, GL or sound device and advance exactly 1/60 s per frame;\n"
        "without --seconds or --frames they run 10 s (or until a script's quit).\n"
        "Script lines: <seconds> <action> [args]; actions: joystick X Y, release, click <panel>/<path>,\n"
        "key <name>, dump [label], screenshot FILE, quit. '#' starts a comment.");

    app.add_flag("--headless", o.headless, "Run without a window, GL or sound device");
    auto* secs = app.add_option("--seconds", o.seconds, "Run this many seconds, then quit")
                     ->check(CLI::NonNegativeNumber);
    auto* frames = app.add_option("--frames", o.frames, "Run this many frames, then quit")
                       ->check(CLI::NonNegativeNumber);
    secs->excludes(frames);
    app.add_option("--seed", o.seed, "Seed of the random service (reproducible runs)");
    app.add_option("--data-dir", o.dataDir, "Private data dir (profile); default the XDG data dir");
    app.add_option("--assets-dir", o.assetsDir, "Resource root; default the shipped assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--channel", o.channel, "Distribution channel (default m4399)")
        ->check(CLI::IsMember({"m4399", "taptap", "google"}));
    auto* dbg = app.add_flag_function(
        "--debug", [&](std::int64_t) { o.debug = true; }, "Debug build settings (logging on)");
    auto* nodbg = app.add_flag_function(
        "--no-debug", [&](std::int64_t) { o.debug = false; }, "Release settings (logging off)");
    dbg->excludes(nodbg);
    app.add_option("--script", o.scriptFile, "Script of timed input actions")->check(CLI::ExistingFile);
    app.add_option("--dump", o.dumpFile, "Write the game state as JSON to FILE at the end ('-' for stdout)");
    app.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame (window only)");
    std::string size;
    app.add_option("--size", size, "Window size WxH (default 540x960)");
    app.add_option("--level", o.level, "Start this level instead of the profile's current one")
        ->check(CLI::PositiveNumber);
    app.add_flag("--ui-gallery", o.uiGallery, "Show the UI gallery panel");

    auto* validate = app.add_subcommand("validate-data", "Check that the shipped data agrees with itself");
    validate->add_option("--assets-dir", o.assetsDir, "Resource root to check")
        ->check(CLI::ExistingDirectory);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{0, app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return CommandLineExit{0, app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{0, app.version()};
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (!what.empty() && what.back() == '\n') what.pop_back();
        for (auto& c : what) {
            if (c == '\n') c = ' ';
        }
        return CommandLineExit{2, fmt::format("loopsnake: {} (see --help)", what)};
    }
    if (!size.empty() && !ParseSize(size, o.width, o.height)) {
        return CommandLineExit{2, fmt::format("loopsnake: --size: '{}' is not WxH (e.g. 540x960)", size)};
    }
    o.validateData = validate->parsed();
    return o;
}

}  // namespace loopsnake
