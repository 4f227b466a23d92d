/*
 * Kills a saving process again and again, and checks that a fresh PlayerManager can load a
 * complete profile from what is left on disk. Each round forks a child, waits on a pipe for its
 * first save, kills it after a random delay and loads the file in the parent. The rounds share one
 * directory, so the coin count has to rise from round to round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "profile/PlayerManager.h"
#include "profile/TempDir.h"

namespace {

const ProfileLimits kLimits{20, 500, {8, 9, 10, 11, 12, 13}};

PlayerManager::Settings SettingsFor(const std::filesystem::path& dir) {
    using namespace std::chrono;
    // Child and parent get the same fixed moment, so values that depend on the time compare equal.
    auto clock = std::make_shared<engine::ManualClock>(local_days{year{2026} / December / 23} + hours{9});
    return {dir, clock, nullptr, kLimits};
}

// Every saved profile is a function of its coin count, so a loaded one can be checked exactly.
PlayerData Expected(int k) {
    // For k = 1000 this gives 7000 diamonds, vigor 499, ap 1, tailspeed 13 and progress 91.
    // Shape() must use the same formulas.
    PlayerData d = ProfileStore(nullptr, {}, SettingsFor({}).clock).NewProfile();
    d.Coin = k;
    d.Diamond = k * 7 % 100000;
    d.Vigor = k % 501;
    d.ap = 1 + k % 8;
    d.tailspeed = 1 + k % 13;
    d.GrandProgress = k % 101;
    return d;
}

void Shape(PlayerManager& pm, int k) {
    pm.SetCoin(k);
    pm.SetDiamond(k * 7 % 100000);
    pm.SetVigor(k % 501);
    pm.SetapLevel(1 + k % 8);
    pm.SettailspeedLevel(1 + k % 13);
    // Progress can only be added to, so the difference is passed; it is negative when the
    // remainder wraps, as from 100 to 0.
    pm.AddGrandProgress(k % 101 - pm.GetGrandProgress());
}

// The child: continues from the file and saves a new profile as fast as it can, until killed.
// It reports its first completed save through `ready`, so every round is killed mid-loop.
[[noreturn]] void RunSaver(const std::filesystem::path& dir, int ready) {
    engine::Log::SetEnabled(false);
    PlayerManager pm(SettingsFor(dir));
    pm.Init();
    for (int k = pm.GetCoinCount() + 1;; ++k) {
        Shape(pm, k);
        pm.SaveLocalData();
        if (ready >= 0) {
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
}

}  // namespace

TEST(ProfileCrashSoak, ASaverKilledAtRandomMomentsAlwaysLeavesACompleteSavedProfile) {
    TempDir dir;
    engine::Log::SetEnabled(false);
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int lastCoin = 0;

    constexpr int kRounds = 250;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            // Never returns, so the child cannot run on into the parent's checks or fork rounds of
            // its own.
            RunSaver(dir.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        // The parent has closed its write end, so a child that dies early makes this return 0 and
        // not block.
        const ssize_t got = ::read(pipeFds[0], &byte, 1);
        ::close(pipeFds[0]);
        ASSERT_EQ(got, 1) << "round " << round << ": the saver died before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        // Clears the counters, so the check below covers this load alone.
        engine::Log::Reset();
        PlayerManager loaded(SettingsFor(dir.Path()));
        loaded.Init();
        ASSERT_EQ(engine::Log::WarningCount() + engine::Log::ErrorCount(), 0u) << "round " << round;
        const int k = loaded.GetCoinCount();
        // Strictly greater, because each child completes at least one save above the count it
        // loaded.
        ASSERT_GT(k, lastCoin) << "round " << round << ": an older profile came back";
        lastCoin = k;
        ASSERT_EQ(loaded.GetPlayerData(), Expected(k)) << "round " << round;
    }
    EXPECT_TRUE(dir.Names("player_data.corrupt").empty());
}
