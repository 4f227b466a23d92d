// Player actions played in the real binary (headless, scripted clicks through the real panels, or
// the autopilot for a level) and killed with SIGKILL the moment each save reaches the disk (an
// inotify watch on the data folder sees the profile's rename) and at random moments. The profile
// the next start loads must be one the game stood at between actions, never half of one.
//
// ./test.sh kills once at each save and twice at random per action. For the long run,
// scripts/action-kill-soak.sh sets LOOPSNAKE_KILL_ROUNDS (kills at each save) and
// LOOPSNAKE_RANDOM_KILLS (random kills per action).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileStore.h"
#include "profile/TempDir.h"
#include "support/ProcessRunner.h"
#include "support/RenameWatch.h"
#include "support/ReturningPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fields a player action changes; the times that only the game's own recounts touch
// (vigorLastTime) and the tutorial flags are left out.
constexpr const char* kCompared[] = {"Coin",
                                     "Diamond",
                                     "Vigor",
                                     "ap",
                                     "dailymoney",
                                     "hp",
                                     "rangevalue",
                                     "speed",
                                     "tailspeed",
                                     "signDay",
                                     "lastSignDay",
                                     "GameLevel",
                                     "GrandProgress",
                                     "IsGetVigorLevel",
                                     "GetADSCount",
                                     "GetADSDiamondLastTime",
                                     "dailymoneyLastTime",
                                     "UIGetCoinsLastAdsTime"};

nlohmann::json Compared(const nlohmann::json& profile) {
    nlohmann::json out = nlohmann::json::object();
    for (const char* key : kCompared) out[key] = profile.at(key);
    return out;
}

// The local time a seeded run starts at.
std::shared_ptr<engine::Clock> RunStartClock() {
    return std::make_shared<engine::ManualClock>(*engine::TimeText::Parse("2026-01-01 12:00:00"));
}

// The profile as the next start loads it (ProfileStore is what PlayerManager::Init reads with):
// the bounds are wide, so nothing a game wrote is clamped.
nlohmann::json NextStart(const std::filesystem::path& dir) {
    engine::Log::SetEnabled(false);
    ProfileStore store(engine::PosixFileSystem::Shared(), dir, RunStartClock());
    const ProfileLimits wide{200, 100000, {1000, 1000, 1000, 1000, 1000, 1000}};
    return Compared(PlayerDataJson::ToJson(store.Load(wide).data));
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// One run of the binary; `killAtRename` (1-based) or `killAfter` says when it is killed.
struct KilledRun {
    bool killed = false;
    int renames = 0;  // renames onto player_data seen
    double seconds = 0;
};

KilledRun RunBinary(const std::vector<std::string>& args, const std::filesystem::path& dir, int killAtRename,
                    std::optional<double> killAfter) {
    KilledRun run;
    testsupport::RenameWatch saves(dir, ProfileStore::kFileName);
    EXPECT_TRUE(saves.ok());
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0) return run;
    int status = 0;
    for (bool done = false; !done;) {
        pollfd p{saves.fd(), POLLIN, 0};
        ::poll(&p, 1, 1);
        // Killed the moment the save is reported, before the game can write another.
        for (int n = saves.Take(); n > 0; --n) {
            if (++run.renames == killAtRename && !run.killed) {
                ::kill(pid, SIGKILL);
                run.killed = true;
            }
        }
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (killAfter && run.seconds >= *killAfter && !run.killed) {
            ::kill(pid, SIGKILL);
            run.killed = true;
        }
        done = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (run.killed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) run.killed = false;
    if (!run.killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0] << " failed";
    }
    return run;
}

// A player action and how it is played.
struct Action {
    const char* name;
    /// The starting profile's own fields (over a returning player's) of a scripted run; empty: the
    /// autopilot plays level 1.
    const char* profile;
    /// The script; its "dump before" and "dump after" frame the action.
    const char* script;
};

// A returning player's fields on the run's start day (the tutorial flags come from
// testsupport::ReturningPlayer).
#define LS_PLAYER                                                         \
    R"("vigorLastTime": "2026-01-01 12:00:00", "isFirstLogin": false, )"  \
    R"("GetADSDiamondLastTime": "0001-01-01 00:00:00", "GameLevel": 5, )" \
    R"("dailymoneyLastTime": "2026-01-01 12:00:00")"

const Action kActions[] = {
    {"SkillPurchase", "{" LS_PLAYER R"(, "Coin": 5000})",
     "1 click SkillUpGroup/BottomBtnGroup/Upgrade\n2 dump before\n"
     "2.5 click SkillUpGroup/UISkillUp/SkillUP/Group/HpItem/BuyBtn\n3 dump after\n3.5 quit\n"},
    {"DiamondExchange", "{" LS_PLAYER R"(, "Diamond": 10})",
     "1 click TopItems/CoinItem/Add\n1.5 click DiamondToOther/BG/Image (1)/AddBtn\n2 dump before\n"
     "2.5 click DiamondToOther/BG/OkBtn\n3 dump after\n3.5 quit\n"},
    {"DailyIncomeCollect",
     "{" LS_PLAYER
     R"(, "dailymoneyLastTime": "2026-01-01 11:00:00", "UIGetCoinsLastAdsTime": "2026-01-01 11:59:00"})",
     "1 dump before\n2 click StartGame/UIGetCoins\n3 dump after\n3.5 quit\n"},
    {"DailyIncomeVideo", "{" LS_PLAYER R"(, "dailymoneyLastTime": "2026-01-01 11:00:00"})",
     "3 click StartGame/UIGetCoins\n3.5 dump before\n4 click UIGetCoinsAds/Image/DouBleGetBtn\n11 dump "
     "after\n"
     "11.5 quit\n"},
    {"SignInCollect", "{" LS_PLAYER "}",
     "1 click StartGame/SignBtn\n2 dump before\n2.5 click UISignIn/SignBg/BtnGround/Button\n3 dump after\n"
     "3.5 quit\n"},
    {"SignInVideo", "{" LS_PLAYER "}",
     "3 click StartGame/SignBtn\n3.5 dump before\n4 click UISignIn/SignBg/BtnGround/Button (1)\n11 dump "
     "after\n"
     "11.5 quit\n"},
    {"FreeDiamondVideo", "{" LS_PLAYER "}",
     "1.5 click TopItems/DiamondItem/Add\n2 dump before\n2.5 click GetDiamondPanel/BG/Button\n10 dump after\n"
     "10.5 quit\n"},
    {"LevelPassAndCollect", "", ""},
};

// How gtest names a case in its messages.
void PrintTo(const Action& a, std::ostream* os) {
    *os << a.name;
}

class ActionCrashSoak : public ::testing::TestWithParam<Action> {
protected:
    // A fresh data folder holding the action's starting profile, and the arguments of its run.
    std::vector<std::string> Prepare(const TempDir& dir) const {
        const Action& a = GetParam();
        if (!*a.profile) {
            return {testsupport::GameBinary(), "autoplay", "--levels", "1-1", "--seed", "1", "--data-dir",
                    dir.Path().string()};
        }
        dir.Write(ProfileStore::kFileName, testsupport::ReturningPlayer(a.profile));
        dir.Write("script.txt", a.script);
        return {testsupport::GameBinary(),
                "--headless",
                "--seed",
                "1",
                "--no-debug",
                "--script",
                (dir / "script.txt").string(),
                "--dump",
                (dir / "dump.json").string(),
                "--data-dir",
                dir.Path().string()};
    }

    // The states the game stands at between actions, in order, from an unkilled run.
    std::vector<nlohmann::json> States(const TempDir& dir, const KilledRun& run) const {
        EXPECT_FALSE(run.killed);
        if (!*GetParam().profile) {
            // The autopilot's run: the new profile, Play's energy paid, the pass (level, grand bar,
            // first-finish flag, energy bonus), then the level-end collect (coins).
            nlohmann::json fresh =
                Compared(PlayerDataJson::ToJson(ProfileStore(nullptr, {}, RunStartClock()).NewProfile()));
            std::ifstream config(std::string(LOOPSNAKE_TEST_SOURCE_DIR) +
                                 "/assets/Config/AccordTimeConfig.json");
            const int cost = nlohmann::json::parse(config).at("playGameVigorNum").get<int>();
            nlohmann::json played = fresh;
            played["Vigor"] = fresh["Vigor"].get<int>() - cost;
            const nlohmann::json collected = NextStart(dir.Path());
            nlohmann::json passed = collected;
            passed["Coin"] = fresh["Coin"];
            return {fresh, played, passed, collected};
        }
        std::ifstream in(dir / "dump.json");
        const auto dump = nlohmann::json::parse(in);
        std::vector<nlohmann::json> states;
        for (const auto& d : dump.at("dumps")) states.push_back(Compared(d.at("profile")));
        EXPECT_EQ(states.size(), 2u);
        if (states.size() == 2) {
            EXPECT_NE(states.front(), states.back()) << "the action changed nothing";
        }
        return states;
    }
};

TEST_P(ActionCrashSoak, AKillAtEverySaveAndAtRandomLeavesTheActionWhollyDoneOrNotBegun) {
    const int rounds = EnvInt("LOOPSNAKE_KILL_ROUNDS", 1);
    const int randomKills = EnvInt("LOOPSNAKE_RANDOM_KILLS", 2);
    engine::Log::SetEnabled(false);

    TempDir reference;
    const KilledRun whole = RunBinary(Prepare(reference), reference.Path(), 0, std::nullopt);
    const std::vector<nlohmann::json> states = States(reference, whole);
    ASSERT_GE(whole.renames, 1);

    std::mt19937 rng(20270105);
    std::uniform_real_distribution<double> moment(0.0, whole.seconds);
    struct Tally {
        int kills = 0;
        int mixed = 0;
    };
    std::map<int, Tally> tally;  // by the save killed at; 0: a random moment
    std::string firstMixed;
    const auto pointName = [](int atRename) {
        return atRename ? "save " + std::to_string(atRename) : std::string("random moments");
    };
    auto killAndCheck = [&](int atRename, std::optional<double> after) {
        TempDir dir;
        const KilledRun run = RunBinary(Prepare(dir), dir.Path(), atRename, after);
        if (!run.killed) return;
        Tally& t = tally[atRename];
        ++t.kills;
        const nlohmann::json loaded = NextStart(dir.Path());
        for (const auto& s : states)
            if (loaded == s) return;
        ++t.mixed;
        if (firstMixed.empty()) firstMixed = pointName(atRename) + ": " + loaded.dump();
    };
    for (int round = 0; round < rounds; ++round)
        for (int k = 1; k <= whole.renames; ++k) killAndCheck(k, std::nullopt);
    for (int i = 0; i < randomKills; ++i) killAndCheck(0, moment(rng));

    int mixed = 0;
    std::cout << GetParam().name << ": " << whole.renames << " saves in the run\n";
    for (const auto& [point, t] : tally) {
        std::cout << "  killed at " << pointName(point) << ": " << t.kills << " kills, " << t.mixed
                  << " mixed\n";
        mixed += t.mixed;
    }
    EXPECT_EQ(mixed, 0) << "the next start loaded half an action, first at " << firstMixed
                        << "\nstates between actions:\n"
                        << nlohmann::json(states).dump(1);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionCrashSoak, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
