#include "AutoplayRunner.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameBoot.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/PreparedProfile.h"
#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "profile/PlayerManager.h"
#include "profile/ProfileStore.h"

namespace loopsnake {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Seconds the start screen is left to settle after the profile is prepared.
constexpr double kSettleAfterPrepare = 1.0;

/// A fresh private data folder for one run, removed at the end.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "loopsnake-autoplay-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

int AutoplayRunner::Run() {
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "loopsnake: autoplay: %s\n", why.c_str());
        return 1;
    };
    const auto policy = autoplay::UpgradePolicyFromName(_options.upgradePolicy);
    if (!policy)
        return fail(fmt::format("--upgrade-policy: '{}' is not none or greedy", _options.upgradePolicy));
    // The autopilot starts from a prepared profile; a player's own profile is never touched.
    TempDataDir temp;
    if (_options.dataDir.empty()) {
        if (temp.path().empty()) return fail("cannot make a private data folder under the temp folder");
        _options.dataDir = temp.path();
    } else if (std::filesystem::exists(std::filesystem::path(_options.dataDir) / ProfileStore::kFileName)) {
        return fail(
            fmt::format("{}: holds a profile; the autopilot starts from a prepared one, give an empty folder",
                        (std::filesystem::path(_options.dataDir) / ProfileStore::kFileName).string()));
    }
    // The per-attempt lines are the output; the game's log is for --debug.
    if (!_options.debug) _options.debug = false;
    engine::Log::SetEnabled(*_options.debug);
    _options.headless = !_options.autoplayWindow;

    engine::Context context;
    context.SetHeadless(_options.headless);
    engine::Random::InitState(_options.seed.value_or(1));
    std::string error;
    if (!BootGame(context, _options, error)) return fail(error);
    autoplay::AutoplayBot bot(context, *policy);
    autoplay::AutoplayReport report;
    PlayerManager& player = PlayerManager::GetInstance();
    const int cost = ConfigManager::GetInstance().GetAccordTimeConfig().playGameVigorNum;

    bool prepared = false;
    double preparedAt = 0;
    int level = _options.autoplayFrom;
    int failures = 0;
    long coinsAtPlay = 0;
    int starTarget = 0;
    double waited = 0;
    bool done = false;
    int exitCode = 0;
    using Clock = std::chrono::steady_clock;
    bool waiting = false;
    while (!done && !context.quitRequested()) {
        const auto frameStart = Clock::now();
        // A player waiting for energy leaves the start screen up; the frames of the wait are the
        // longest the engine takes (1/3 s), so the top bar's refill, the clock and every timer
        // on screen move on together, twenty times as fast.
        const double frame = waiting ? context.time().maximumDeltaTime : kFrame;
        context.Step(frame);
        if (waiting) waited += frame;
        const double now = context.time().unscaledTime;
        if (!prepared) {
            // The profile is prepared once the start screen is up, so every counter follows it.
            if (!autoplay::PlayerView(context.scene()).ButtonShown("StartGame/Play")) continue;
            autoplay::PreparedProfile::Apply(level, *policy);
            prepared = true;
            preparedAt = now;
        }
        if (now - preparedAt < kSettleAfterPrepare) continue;
        const bool wasInAttempt = bot.InAttempt();
        bot.Frame(cost);
        // A finished attempt is reported in the frame it ends (no Play is pressed in that frame),
        // before the next one can begin.
        if (auto attempt = bot.TakeFinished()) {
            attempt->level = level;
            attempt->starTarget = starTarget;
            attempt->coins = player.GetCoinCount() - coinsAtPlay;
            attempt->waitedForEnergy = waited;
            waited = 0;
            std::fprintf(_out, "%s\n", report.Add(*attempt).c_str());
            std::fflush(_out);
            if (!attempt->passed && ++failures > kRetries && level < _options.autoplayTo) {
                // The run moves on: the next level is unlocked as a prepared profile would be.
                player.SetCurrentLevel(level);
                player.AddCurrentLevel();
            }
            // Over when the last level is passed or given up, or the game is past the range.
            done = (level >= _options.autoplayTo && (attempt->passed || failures > kRetries)) ||
                   player.GetCurrentLevel() > _options.autoplayTo;
        }
        if (!wasInAttempt && bot.InAttempt()) {
            coinsAtPlay = player.GetCoinCount();
            // The level Play starts is the one the level strip shows.
            if (player.GetCurrentLevel() != level) failures = 0;
            level = player.GetCurrentLevel();
        }
        if (bot.InAttempt() && PlayManager::GetInstance().GetCurrentLevelId() == level)
            starTarget = PlayManager::GetInstance().GetPassRewardCount();
        waiting = bot.WaitingForEnergy();
        if (waiting) {
            if (waited >= kMaxEnergyWaitSeconds) {
                std::fprintf(_out,
                             "level %d: no energy after waiting %.0f min on the start screen; run stopped\n",
                             level, waited / 60.0);
                exitCode = 1;
                break;
            }
        }
        if (!context.headless()) {
            // A demo plays at the game's own pace.
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
        }
    }
    context.NotifyQuit();
    std::fprintf(_out, "%s\n", report.Summary().c_str());
    std::fflush(_out);
    return exitCode;
}

}  // namespace loopsnake
