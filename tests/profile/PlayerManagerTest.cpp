#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "profile/FaultyFileSystem.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileTestContext.h"

namespace {

class PlayerManagerTest : public ::testing::Test {
protected:
    // A new fixture is built for each test, and the context's constructor resets the log, so
    // warning and error counts start at zero.
    ProfileTestContext ctx;
};

// Every int event of the manager, as "<name> <value>", in the order raised.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers keep a pointer to this log, so it must stay in place for as long as the manager
    // may raise events. The name is copied into each handler because the parameter is gone once
    // Attach returns.
    void Attach(PlayerManager& pm) {
        const auto on = [this](engine::Event<int>& e, std::string name) {
            e += [this, name](int v) { lines.push_back(name + " " + std::to_string(v)); };
        };
        on(pm.CoinChangedEvent, "Coin");
        on(pm.VigorChangedEvent, "Vigor");
        on(pm.DiamondChangedEvent, "Diamond");
        on(pm.GameLevelChangedEvent, "GameLevel");
        on(pm.CurrentLevelChangedEvent, "currentLevel");
        for (Skill s :
             {Skill::ap, Skill::dailymoney, Skill::hp, Skill::rangevalue, Skill::speed, Skill::tailspeed}) {
            on(pm.SkillChangedEvent(s), std::string(SkillKey(s)));
        }
    }
};

}  // namespace

TEST_F(PlayerManagerTest, FirstStartCreatesTheDefaultProfileAndTheNextStartReadsItBack) {
    auto pm = ctx.Launch();
    PlayerData expected;
    expected.dailymoneyLastTime = "2026-12-23 14:03:05";
    expected.vigorLastTime = "2026-12-23 14:03:05";
    expected.GetADSDiamondLastTime = "0001-01-01 00:00:00";
    expected.latestSeenTime = "2026-12-23 14:03:05";
    EXPECT_EQ(ctx.dir.Read("player_data"), PlayerDataJson::ToText(expected));
    EXPECT_EQ(pm->GetPlayerData(), expected);
    EXPECT_EQ(pm->GetCurrentLevel(), 1);
    EXPECT_EQ(pm->GetMaxLevel(), 20);

    pm->AddCoin(40);
    pm->SetGameLevel(7);
    pm->SetLanguage("English");
    const PlayerData saved = pm->GetPlayerData();
    pm.reset();

    ctx.clock->Advance(std::chrono::hours(30));
    auto again = ctx.Launch();
    EXPECT_EQ(again->GetPlayerData(), saved);
    EXPECT_EQ(again->GetCurrentLevel(), 7);
    EXPECT_EQ(engine::Log::WarningCount() + engine::Log::ErrorCount(), 0u);
}

TEST_F(PlayerManagerTest, NothingIsWrittenBeforeInit) {
    ctx.dir.Write("player_data", R"({"Coin":900})");
    PlayerManager early(PlayerManager::Settings{ctx.dir.Path(), ctx.clock, nullptr, ctx.limits});
    early.AddCoin(1);
    EXPECT_EQ(ctx.dir.Read("player_data"), R"({"Coin":900})");
    early.Init();
    // The result is 900 and not 901: Init loads the file over whatever was in memory, so the coin
    // added before it is lost.
    EXPECT_EQ(early.GetCoinCount(), 900);
}

TEST_F(PlayerManagerTest, OperationsFollowTheirRules) {
    using PM = PlayerManager;
    // One row is a full scenario: setup (null for a fresh default profile), the call under test,
    // then the expected return value, memory, file and events. Different numbers for memory and
    // file mean the call does not save: SetVigor(9999) leaves 500 in memory and the default 60 in
    // the file.
    struct Case {
        const char* name;
        std::function<void(PM&)> setup;
        std::function<int(PM&)> act;  // returns the Use result, or 0
        int returned;
        std::function<int(const PM&)> read;
        int expected;
        const char* diskKey;
        int expectedOnDisk;
        std::vector<std::string> events;
    };
    const auto coin = [](const PM& p) { return p.GetCoinCount(); };
    const auto vigor = [](const PM& p) { return p.GetVigorCount(); };
    const auto grand = [](const PM& p) { return p.GetGrandProgress(); };
    // currentLevel * 100 + GameLevel
    const auto levels = [](const PM& p) { return p.GetCurrentLevel() * 100 + p.GetGameLevel(); };
    // The explicit save puts the starting amount on disk. A refused UseCoin(100) at 99 writes
    // nothing, so without it the file would still hold the default 0 and not 99.
    const auto saveCoin = [](int n) {
        return [n](PM& p) {
            p.SetCoin(n);
            p.SaveLocalData();
        };
    };
    // Lets calls without a result fit the int signature of act by returning 0. The parameter is a
    // plain function pointer, so the lambdas passed in cannot capture anything.
    const auto does = [](void (*f)(PM&)) {
        return [f](PM& p) {
            f(p);
            return 0;
        };
    };
    // clang-format off
    const Case cases[] = {
        {"UseCoin(100) at 99", saveCoin(99), [](PM& p) { return int(p.UseCoin(100)); }, 0,
         coin, 99, "Coin", 99, {}},
        {"UseCoin(100) at 100", saveCoin(100), [](PM& p) { return int(p.UseCoin(100)); }, 1,
         coin, 0, "Coin", 0, {"Coin 0"}},
        {"UseCoin(INT_MIN) is refused", saveCoin(INT_MAX), [](PM& p) { return int(p.UseCoin(INT_MIN)); }, 0,
         coin, INT_MAX, "Coin", INT_MAX, {}},
        {"AddCoin(-50) adds 50", saveCoin(0), does([](PM& p) { p.AddCoin(-50); }), 0,
         coin, 50, "Coin", 50, {"Coin 50"}},
        {"AddCoin stops at INT_MAX", saveCoin(INT_MAX - 5), does([](PM& p) { p.AddCoin(10); }), 0,
         coin, INT_MAX, "Coin", INT_MAX, {"Coin 2147483647"}},
        {"AddDiamond(INT_MIN)", nullptr, does([](PM& p) { p.AddDiamond(INT_MIN); }), 0,
         [](const PM& p) { return p.GetDiamondCount(); }, INT_MAX, "Diamond", INT_MAX, {"Diamond 2147483647"}},
        {"AddVigor(10) at cap-3", [](PM& p) { p.SetVigor(497); }, does([](PM& p) { p.AddVigor(10); }), 0,
         vigor, 500, "Vigor", 500, {"Vigor 500"}},
        {"UseVigor(-5) at 5", [](PM& p) { p.SetVigor(5); }, [](PM& p) { return int(p.UseVigor(-5)); }, 1,
         vigor, 0, "Vigor", 0, {"Vigor 0"}},
        {"SetVigor clamps without saving", nullptr, does([](PM& p) { p.SetVigor(9999); }), 0,
         vigor, 500, "Vigor", 60, {}},
        {"skill at its last level stays there", [](PM& p) { p.SetapLevel(8); }, does([](PM& p) { p.ADDapLevel(1); }), 0,
         [](const PM& p) { return p.GetapLevel(); }, 8, "ap", 8, {"ap 8"}},
        {"AddhpLevel(-3) from 1", nullptr, does([](PM& p) { p.AddhpLevel(-3); }), 0,
         [](const PM& p) { return p.GethpLevel(); }, 4, "hp", 4, {"hp 4"}},
        {"SettailspeedLevel caps without saving", nullptr, does([](PM& p) { p.SettailspeedLevel(99); }), 0,
         [](const PM& p) { return p.GettailspeedLevel(); }, 13, "tailspeed", 1, {}},
        {"AddCurrentLevel at maxLevel", [](PM& p) { p.SetCurrentLevel(20); }, does([](PM& p) { p.AddCurrentLevel(); }), 0,
         levels, 2001, "GameLevel", 1, {}},
        {"AddCurrentLevel behind GameLevel", [](PM& p) { p.SetGameLevel(9); p.SetCurrentLevel(5); },
         does([](PM& p) { p.AddCurrentLevel(); }), 0,
         levels, 609, "GameLevel", 9, {"currentLevel 6"}},
        {"AddCurrentLevel at GameLevel unlocks the next", nullptr, does([](PM& p) { p.AddCurrentLevel(); }), 0,
         levels, 202, "GameLevel", 2, {"currentLevel 2", "GameLevel 2"}},
        {"AddGrandProgress(30) at 80: 100, not saved", [](PM& p) { p.AddGrandProgress(80); p.SaveLocalData(); },
         does([](PM& p) { p.AddGrandProgress(30); }), 0,
         grand, 100, "GrandProgress", 80, {}},
        {"AddGrandProgress(-30) at 10 keeps its sign", [](PM& p) { p.AddGrandProgress(10); },
         does([](PM& p) { p.AddGrandProgress(-30); }), 0,
         grand, 0, "GrandProgress", 0, {}},
        {"ClearGrandProgress saves", [](PM& p) { p.AddGrandProgress(55); p.SaveLocalData(); },
         does([](PM& p) { p.ClearGrandProgress(); }), 0,
         grand, 0, "GrandProgress", 0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A context of its own gives each row a new directory and profile, so the order of the
        // rows does not matter.
        ProfileTestContext fresh;
        fresh.limits = ctx.limits;
        auto pm = fresh.Launch();
        if (c.setup) c.setup(*pm);
        EventLog events;
        // Attached after setup, so that events raised while preparing the row are not counted. A
        // skill already at its last level still raises its event with the unchanged level, while
        // AddCurrentLevel at the maximum raises none.
        events.Attach(*pm);
        EXPECT_EQ(c.act(*pm), c.returned);
        EXPECT_EQ(c.read(*pm), c.expected);
        EXPECT_EQ(fresh.OnDisk()[c.diskKey], c.expectedOnDisk);
        EXPECT_EQ(events.lines, c.events);
    }
}

// A subscriber reads the file inside the event and must find the new value already there.
TEST_F(PlayerManagerTest, SavesBeforeRaisingExceptForTheSignDate) {
    auto pm = ctx.Launch();
    // These amounts stay in memory until the first saving call; they are there so that the UseCoin
    // and UseDiamond calls below can be paid.
    pm->SetCoin(50);
    pm->SetDiamond(50);
    std::vector<std::string> mismatches;
    const auto check = [&](engine::Event<int>& e, const char* key) {
        // The key is captured by copy because check has returned by the time an event is raised;
        // the context and the list outlive the handlers' use and go by reference.
        e += [&, key](int v) {
            if (ctx.OnDisk()[key] != v) mismatches.push_back(key);
        };
    };
    check(pm->CoinChangedEvent, "Coin");
    check(pm->DiamondChangedEvent, "Diamond");
    check(pm->VigorChangedEvent, "Vigor");
    check(pm->GameLevelChangedEvent, "GameLevel");
    for (Skill s :
         {Skill::ap, Skill::dailymoney, Skill::hp, Skill::rangevalue, Skill::speed, Skill::tailspeed}) {
        check(pm->SkillChangedEvent(s), SkillKey(s).data());
        pm->AddSkillLevel(s, 2);
    }
    pm->AddCoin(1);
    pm->UseCoin(3);
    pm->AddDiamond(1);
    pm->UseDiamond(3);
    pm->AddVigor(1);
    pm->UseVigor(3);
    pm->AddCurrentLevel();
    // The message is built only when the check fails, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_EQ(ctx.OnDisk()["ap"], 3);

    std::string seenOnDisk;
    // Here the order is the other way round: the event comes first and the save after it, so a
    // subscriber that reads the file still finds the old, empty date.
    pm->SignChangedEvent += [&] { seenOnDisk = ctx.OnDisk()["lastSignDay"]; };
    pm->SetSignDate("2026-12-23 15:00:00");
    EXPECT_EQ(seenOnDisk, "");
    EXPECT_EQ(ctx.OnDisk()["lastSignDay"], "2026-12-23 15:00:00");
}

TEST_F(PlayerManagerTest, SwitchesAndTheAttackGateLiveOnlyForTheRun) {
    auto pm = ctx.Launch();
    int finds = 0;
    std::vector<bool> listener, announced;
    // The finder is asked once and the listener it returns is reused for the later changes: three
    // sound changes give one find and three calls. The vibration switch does not reach the
    // listener.
    pm->SetAudioListenerFinder([&]() -> std::function<void(bool)> {
        ++finds;
        return [&](bool on) { listener.push_back(on); };
    });
    pm->SoundChangedEvent += [&](bool on) { announced.push_back(on); };
    pm->SetIsSound(false);
    pm->SetIsSound(true);
    pm->SetIsSound(false);
    pm->SetIsVib(false);
    EXPECT_EQ(finds, 1);
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(listener, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(announced, listener);

    // The answer is true only while both the run's gate and the stored isNewAttack flag are true.
    // Opening the gate again therefore cannot undo SetIsNewAttakt(false).
    EXPECT_TRUE(pm->GetIsNewAttakc());
    pm->SetNewAttackGate(false);  // a level started
    EXPECT_FALSE(pm->GetIsNewAttakc());
    pm->SetNewAttackGate(true);  // the revive panel's level end
    EXPECT_TRUE(pm->GetIsNewAttakc());
    pm->SetIsNewAttakt(false);
    EXPECT_FALSE(pm->GetIsNewAttakc());
    EXPECT_EQ(ctx.OnDisk()["isNewAttack"], false);
    EXPECT_FALSE(ctx.OnDisk().contains("isSound"));

    // Before the restart the gate is closed and both switches are off. All three come back on
    // since the file does not hold them, yet the attack answer stays false because its stored flag
    // does.
    pm->SetNewAttackGate(false);
    pm.reset();
    auto again = ctx.Launch();
    EXPECT_TRUE(again->GetIsSound());
    EXPECT_TRUE(again->GetIsVib());
    EXPECT_TRUE(again->GetNewAttackGate());
    EXPECT_FALSE(again->GetIsNewAttakc());
}

TEST_F(PlayerManagerTest, TimeTextsFillInNowAndRefuseMalformedTexts) {
    ctx.dir.Write("player_data", R"({"Coin":3})");
    auto pm = ctx.Launch();
    // Loading a file with missing keys does not rewrite it. The first read of an empty time fills
    // in the clock's time and saves it, so the stored text is 61 seconds after the start,
    // 14:04:06, and not the launch time.
    EXPECT_FALSE(ctx.OnDisk().contains("dailymoneyLastTime"));
    ctx.clock->Advance(std::chrono::seconds(61));
    EXPECT_EQ(pm->GetdailymoneyLastTime(), "2026-12-23 14:04:06");
    EXPECT_EQ(ctx.OnDisk()["dailymoneyLastTime"], "2026-12-23 14:04:06");
    EXPECT_EQ(pm->GetVigorLastTime(), "2026-12-23 14:04:06");

    EXPECT_EQ(pm->GetADSDiamondLastTime(), "0001-01-01 00:00:00");
    // This getter answers with the earliest date but stores nothing. The key is in the file, still
    // empty, because the saves made by the reads above wrote the whole profile.
    EXPECT_EQ(ctx.OnDisk()["GetADSDiamondLastTime"], "");

    pm->SetVigorLastTime(std::nullopt);
    // Text that is no time leaves 14:04:06 in place, just as an unknown language leaves the
    // default. The test ends with two warnings for its three set calls.
    pm->SetVigorLastTime("tomorrow");
    EXPECT_EQ(pm->GetVigorLastTime(), "2026-12-23 14:04:06");
    pm->SetLanguage("Latin");
    EXPECT_EQ(pm->GetLanguage(), "Chinese");
    EXPECT_EQ(engine::Log::WarningCount(), 2u);
}

TEST_F(PlayerManagerTest, DumpHoldsEveryProfileFieldAndTheRunState) {
    auto pm = ctx.Launch();
    pm->AddCoin(12);
    const nlohmann::json dump = pm->DumpJson();
    const nlohmann::ordered_json fields = PlayerDataJson::ToJson(pm->GetPlayerData());
    for (const auto& [key, value] : fields.items()) {
        EXPECT_EQ(dump.at(key).dump(), value.dump()) << key;
    }
    EXPECT_EQ(dump.size(), 28u);
    EXPECT_EQ(dump["run"]["currentLevel"], 1);
    EXPECT_EQ(dump["run"]["isSound"], true);
}

// ---- One save per player action ----

class SaveBatchTest : public ::testing::Test {
protected:
    SaveBatchTest() { ctx.files = files; }
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
    ProfileTestContext ctx;
};

// An action whose setters raise events that other setters answer: the events run as they would
// without a batch, the file keeps the state before the action until the outermost batch ends, and
// then the whole action lands in one rename.
TEST_F(SaveBatchTest, NestedBatchesAndTheSettersListenersCallWriteTheActionOnceAtTheOutermostEnd) {
    auto pm = ctx.Launch();
    pm->AddCoin(100);
    const int renamesBefore = files->Renames("player_data");
    EventLog events;
    events.Attach(*pm);
    std::vector<nlohmann::json> seenOnDisk;
    pm->hpChangedEvent += [&](int) {
        seenOnDisk.push_back(ctx.OnDisk());
        pm->AddDiamond(2);  // a listener's setter joins the batch
    };
    {
        PlayerManager::SaveBatch action(*pm);
        EXPECT_TRUE(pm->InSaveBatch());
        pm->AddhpLevel(1);
        {
            PlayerManager::SaveBatch inner(*pm);
            EXPECT_TRUE(pm->UseCoin(30));
        }
        pm->SetSignDayCount(3);
        EXPECT_EQ(files->Renames("player_data"), renamesBefore) << "nothing is written inside the batch";
        EXPECT_EQ(ctx.OnDisk()["Coin"], 100);
    }
    EXPECT_FALSE(pm->InSaveBatch());
    EXPECT_EQ(files->Renames("player_data"), renamesBefore + 1);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"hp 2", "Diamond 2", "Coin 70"}));
    ASSERT_EQ(seenOnDisk.size(), 1u);
    EXPECT_EQ(seenOnDisk[0]["hp"], 1) << "inside a batch the save follows the events";
    const auto disk = ctx.OnDisk();
    EXPECT_EQ(disk["hp"], 2);
    EXPECT_EQ(disk["Diamond"], 2);
    EXPECT_EQ(disk["Coin"], 70);
    EXPECT_EQ(disk["signDay"], 3);

    // A batch in which nothing asked for a save writes nothing; outside one, saves are as before.
    { PlayerManager::SaveBatch idle(*pm); }
    EXPECT_EQ(files->Renames("player_data"), renamesBefore + 1);
    pm->AddCoin(1);
    EXPECT_EQ(files->Renames("player_data"), renamesBefore + 2);
}

// An action that throws half way leaves neither the file nor the record with its first half, so
// no later save can write it.
TEST_F(SaveBatchTest, AnActionThatThrowsIsTakenBackAndNotWritten) {
    auto pm = ctx.Launch();
    pm->AddCoin(100);
    const PlayerData before = pm->GetPlayerData();
    const int renamesBefore = files->Renames("player_data");
    try {
        PlayerManager::SaveBatch action(*pm);
        pm->ADDapLevel(1);
        pm->AddCurrentLevel();
        throw std::runtime_error("the price could not be read");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pm->GetPlayerData(), before);
    EXPECT_EQ(pm->GetCurrentLevel(), 1);
    EXPECT_EQ(files->Renames("player_data"), renamesBefore);
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);

    // An inner action that throws and is caught inside an outer one undoes only itself.
    {
        PlayerManager::SaveBatch outer(*pm);
        pm->AddDiamond(5);
        try {
            PlayerManager::SaveBatch inner(*pm);
            pm->UseCoin(40);
            throw std::runtime_error("no");
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(ctx.OnDisk()["Diamond"], 5);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 100);
    EXPECT_EQ(ctx.OnDisk()["ap"], 1);
}

// The save at a batch's end fails as any save fails: logged, reported once, the record right, and
// the next save that succeeds writes all of it.
TEST_F(SaveBatchTest, AFailedSaveAtTheEndBehavesAsAFailedSave) {
    auto pm = ctx.Launch();
    files->Fail(FaultyFileSystem::Op::Write, std::errc::read_only_file_system);
    int coinEvents = 0;
    pm->CoinChangedEvent += [&](int) { ++coinEvents; };
    {
        PlayerManager::SaveBatch action(*pm);
        pm->AddCoin(10);
        pm->AddVigor(5);
    }
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
    EXPECT_EQ(ctx.reports.size(), 1u);
    EXPECT_EQ(pm->GetCoinCount(), 10);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 0);
    files->Heal();
    pm->AddDiamond(1);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 10);
    EXPECT_EQ(ctx.OnDisk()["Vigor"], 65);
}

// A batch kept past its frame (by a routine waiting for the next one, say) would hold the
// action's save for an unknown time; it stops the program instead.
TEST_F(SaveBatchTest, ABatchKeptPastItsFrameStopsTheProgram) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "no death tests on this platform (the browser build)";
#else
    auto pm = ctx.Launch();
    EXPECT_DEATH(
        {
            engine::Context run;
            PlayerManager::SaveBatch batch(*pm);
            pm->AddCoin(1);
            run.Step(1.0 / 60);
        },
        "kept past the frame");
#endif
}
