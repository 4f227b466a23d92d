#include "CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

#include "WindowSize.h"
#include "engine/core/NumberText.h"
#include "services/sdk/AdSdkSettings.h"
#include "tables/LevelCount.h"

namespace loopsnake {
namespace {

/// The longest run --seconds and --frames may ask for: about eleven and a half days.
constexpr long kMaxSeconds = 1'000'000;
constexpr long kMaxFrames = kMaxSeconds * 60;

/// A whole decimal number that fits T, with nothing before or after it.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

/// A finite decimal number (no hexadecimal floats, no "inf" or "nan").
bool ParseDecimal(std::string_view text, double& out) {
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

/// Checks the number options given as text and stores them; the error names the option and says
/// what it takes.
std::optional<std::string> ReadNumbers(GameOptions& o, const std::string& seconds, const std::string& frames,
                                       const std::string& seed, const std::string& level,
                                       const std::string& size) {
    if (!seconds.empty()) {
        double s = 0;
        if (!ParseDecimal(seconds, s) || s < 0 || s > static_cast<double>(kMaxSeconds)) {
            return fmt::format("--seconds: '{}' is not a number of seconds from 0 to {}", seconds,
                               kMaxSeconds);
        }
        o.seconds = s;
    }
    if (!frames.empty()) {
        long n = 0;
        if (!ParseWhole(frames, n) || n < 0 || n > kMaxFrames) {
            return fmt::format("--frames: '{}' is not a whole number of frames from 0 to {}", frames,
                               kMaxFrames);
        }
        o.frames = n;
    }
    if (!seed.empty()) {
        std::uint64_t n = 0;
        if (!ParseWhole(seed, n)) {
            return fmt::format("--seed: '{}' is not a whole number from 0 to {} (2^64 - 1)", seed,
                               std::numeric_limits<std::uint64_t>::max());
        }
        o.seed = n;
    }
    if (!level.empty()) {
        int n = 0;
        if (!ParseWhole(level, n) || n < 1 || n > Tables::kLevelCount) {
            return fmt::format("--level: '{}' is not a level number from 1 to {}", level,
                               Tables::kLevelCount);
        }
        o.level = n;
    }
    if (!size.empty()) {
        std::string error;
        auto parsed = ParseWindowSize(size, "--size", &error);
        if (!parsed) return error;
        o.width = parsed->width;
        o.height = parsed->height;
    }
    return std::nullopt;
}

/// "A-B" (or a single level "A"), both within the shipped levels, A at most B.
std::optional<std::string> ReadLevelRange(GameOptions& o, const std::string& text) {
    const auto dash = text.find('-');
    const std::string_view all = text;
    // Without a dash, find gives npos and substr returns the whole text, so "5" becomes the range
    // 5 to 5. "3-7" gives 3 and 7; "-5" has an empty first part and is refused.
    const std::string_view first = all.substr(0, dash);
    const std::string_view last = dash == std::string::npos ? first : all.substr(dash + 1);
    int a = 0, b = 0;
    // Checking a from below and b from above is enough, since a <= b then keeps both inside the
    // shipped levels. "3--7" parses its second part as -7 and falls to a > b.
    if (!ParseWhole(first, a) || !ParseWhole(last, b) || a < 1 || b > Tables::kLevelCount || a > b) {
        return fmt::format("--levels: '{}' is not a range A-B of levels with 1 <= A <= B <= {}", text,
                           Tables::kLevelCount);
    }
    o.autoplay = true;
    o.autoplayFrom = a;
    o.autoplayTo = b;
    // BootGame installs the clock with the fixed start when either a seed or this flag is set, so
    // an autoplay run has it even without --seed.
    o.simulatedClock = true;
    return std::nullopt;
}

/// A data dir that names something other than a folder can never hold the profile. `given`: the
/// option was on the command line (an empty name is then refused, not read as the default).
std::optional<std::string> CheckDataDir(const std::string& dir, bool given) {
    if (dir.empty()) {
        if (given)
            return std::string("--data-dir: '' is not a folder name (leave the option out for the default)");
        return std::nullopt;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return fmt::format("--data-dir: '{}' is a file, not a folder", dir);
    }
    return std::nullopt;
}

/// A recording or a dump is written at the end of the session; a place it can never go is
/// refused before the session is played.
std::optional<std::string> CheckOutputFile(std::string_view option, const std::string& file) {
    if (file.empty()) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return fmt::format("{}: '{}' is a folder, not a file", option, file);
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        return fmt::format("{}: '{}': the folder '{}' does not exist", option, file, parent.string());
    }
    return std::nullopt;
}

}  // namespace

std::variant<GameOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
    GameOptions o;
    CLI::App app{"Loopsnake: steer the snake, close loops around the germs.", "loopsnake"};
    app.set_version_flag("--version", std::string("loopsnake ") + LOOPSNAKE_VERSION);
    app.footer(
        "Headless runs have no window, GL or sound device and advance exactly 1/60 s per frame;\n"
        "without --seconds or --frames they run 10 s, or until the quit of a script that has one.\n"
        "Script lines: <seconds> <action> [args]; actions: joystick X Y, release, touch X Y (a finger\n"
        "at fractions of the screen, y down), untouch, pointer down|move|up X Y (window pixels),\n"
        "click <panel>/<path>, key <name>, button <a|b|x|y|start|back|up|down|left|right|lb|rb>,\n"
        "dump [label], screenshot FILE, window WxH|fullscreen|windowed, pause, resume, quit.\n"
        "'#' starts a comment.\n"
        "--record writes the session as such a script; with --seed (window or headless) the\n"
        "frames are exactly 1/60 s, so --script FILE with the same options and starting profile\n"
        "replays it to the same state.\n"
        "Ad networks read <data dir>/ads.json (the --ad-* names without dashes, in camel case:\n"
        "fillRate, failureRate, skipRate, loadLatency, callbackDelay, videoLength, init4399Result,\n"
        "neverCallBack, repeatCallBack); the --ad-* options override it. 'click AdVideo/Close'\n"
        "closes a video.");

    app.add_flag("--headless", o.headless, "Run without a window, GL or sound device");
    // The numbers are read as text and checked below, so each error can say what is allowed.
    std::string seconds, frames, seed, level, size;
    auto* secs = app.add_option("--seconds", seconds,
                                fmt::format("Run this many seconds (0 to {}), then quit", kMaxSeconds))
                     ->type_name("S");
    auto* frameCount = app.add_option("--frames", frames,
                                      fmt::format("Run this many frames (0 to {}), then quit", kMaxFrames))
                           ->type_name("N");
    secs->excludes(frameCount);
    app.add_option("--seed", seed, "Seed of the random service, 0 to 2^64 - 1 (reproducible runs)")
        ->type_name("N");
    auto* dataDir =
        app.add_option("--data-dir", o.dataDir, "Private data dir (profile); default the XDG data dir")
            ->type_name("DIR");
    app.add_option("--assets-dir", o.assetsDir,
                   "Resource root; default the installed or source tree's assets")
        ->check(CLI::ExistingDirectory.description(""))
        ->type_name("DIR");
    app.add_option("--channel", o.channel, "Distribution channel (default m4399)")
        ->check(CLI::IsMember({"m4399", "taptap", "google"}));
    auto* dbg = app.add_flag_function(
        "--debug", [&](std::int64_t) { o.debug = true; }, "Debug settings: FPS overlay, every log line");
    auto* nodbg = app.add_flag_function(
        "--no-debug", [&](std::int64_t) { o.debug = false; },
        "Quiet run: no FPS overlay, only warnings and errors (to stderr; the default)");
    dbg->excludes(nodbg);
    app.add_option("--script", o.scriptFile, "Script of timed input actions")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("FILE");
    app.add_option("--record", o.recordFile, "Write the session's input as a script to FILE at the end")
        ->type_name("FILE");
    app.add_option("--dump", o.dumpFile, "Write the game state as JSON to FILE at the end ('-' for stdout)")
        ->type_name("FILE|-");
    app.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame (window only)")
        ->type_name("FILE");
    app.add_option(
           "--size", size,
           fmt::format("Window size WxH, each {} to {} (default 540x960)", kMinWindowSide, kMaxWindowSide))
        ->type_name("WxH");
    app.add_option("--level", level,
                   fmt::format("Go straight into this level (1 to {}), skipping the start screen",
                               Tables::kLevelCount))
        ->type_name("N");
    app.add_flag("--ui-gallery", o.uiGallery, "Show the UI gallery panel");
    app.add_flag("--frame-times", o.frameTimes,
                 "Print when the first windowed frame was presented and the frames' wall and main-thread CPU "
                 "times at the end (mean, median, p95, p99, worst), with the draw calls per frame");
    // The ad networks' settings override the data dir's "ads.json"; checked below, as the file is.
    const auto& adKeys = AdSdkSettings::Keys();
    std::vector<std::string> adValues(adKeys.size());
    for (std::size_t i = 0; i < adKeys.size(); ++i)
        app.add_option(adKeys[i].flag, adValues[i], adKeys[i].help)
            ->type_name(adKeys[i].type)
            ->group("Ad networks");

    auto* validate = app.add_subcommand("validate-data", "Check that the shipped data agrees with itself");
    validate->add_option("--assets-dir", o.assetsDir, "Resource root to check")
        ->check(CLI::ExistingDirectory);

    auto* autoplay = app.add_subcommand(
        "autoplay", "The autopilot plays levels as a player would and reports each attempt");
    // The game's own options (--data-dir, --assets-dir, --channel, --seed ...) also work after it.
    autoplay->fallthrough();
    autoplay->footer(
        "Plays from a profile prepared at level A in a fresh data folder (headless unless --window)\n"
        "and prints one line per attempt and the pass rate per band of ten levels. The game's\n"
        "options (--seed, default 1, --data-dir, --assets-dir, --channel, --debug, --ad-*) apply too.\n"
        "Rules and the measured difficulty curve: docs/autoplay.md.");
    std::string levels;
    autoplay
        ->add_option("--levels", levels, fmt::format("Levels to play, A-B (1 to {})", Tables::kLevelCount))
        ->type_name("A-B")
        ->required();
    autoplay->add_option("--upgrade-policy", o.upgradePolicy, "Skills bought between levels (default greedy)")
        ->check(CLI::IsMember({"none", "greedy"}))
        ->type_name("none|greedy");
    autoplay->add_flag("--window", o.autoplayWindow, "Play in the window (a demo) instead of headless");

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
    auto bad = ReadNumbers(o, seconds, frames, seed, level, size);
    if (!bad) bad = CheckDataDir(o.dataDir, dataDir->count() > 0);
    if (!bad) bad = CheckOutputFile("--record", o.recordFile);
    if (!bad && o.dumpFile != "-") bad = CheckOutputFile("--dump", o.dumpFile);
    AdSdkSettings adCheck;
    for (std::size_t i = 0; i < adKeys.size() && !bad; ++i) {
        if (adValues[i].empty()) continue;
        if (auto problem = adCheck.Set(adKeys[i].name, adValues[i])) {
            bad = fmt::format("{}: {}", adKeys[i].flag, *problem);
        } else {
            o.adSettings.emplace_back(adKeys[i].name, adValues[i]);
        }
    }
    if (!bad && autoplay->parsed()) bad = ReadLevelRange(o, levels);
    if (bad) return CommandLineExit{2, fmt::format("loopsnake: {}", *bad)};
    o.validateData = validate->parsed();
    return o;
}

}  // namespace loopsnake
