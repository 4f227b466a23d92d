#include <gtest/gtest.h>

#include <string>

#include "profile/FaultyFileSystem.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileTestContext.h"
#include "support/Checked.h"

namespace {

class ProfileStoreTest : public ::testing::Test {
protected:
    // Its constructor resets the log, so the exact counts checked below begin at zero in each
    // test, and again wherever a loop builds its own context.
    ProfileTestContext ctx;
};

}  // namespace

// A save that fails at any step leaves the file and the backup as they were, says so in the log
// and in the saving state the game shows, and the next good save writes the whole profile.
TEST_F(ProfileStoreTest, FailedWritesKeepTheFileAndTheBackup) {
    using Op = FaultyFileSystem::Op;
    const struct {
        const char* name;
        Op op;
        std::errc error;
        const char* onlyName;
    } faults[] = {
        {"disk full", Op::Write, std::errc::no_space_on_device, ""},
        {"I/O error on write", Op::Write, std::errc::io_error, ""},
        {"read-only directory", Op::Write, std::errc::read_only_file_system, ""},
        {"no permission", Op::Write, std::errc::permission_denied, ""},
        {"I/O error on rename", Op::Rename, std::errc::io_error, ""},
        {"only the final rename fails", Op::Rename, std::errc::io_error, "player_data"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        ProfileTestContext c;
        auto files = std::make_shared<FaultyFileSystem>();
        c.files = files;
        auto pm = c.Launch();
        pm->AddCoin(10);
        pm->AddCoin(5);
        const std::string file = c.dir.Read("player_data"), backup = c.dir.Read("player_data.bak");
        ASSERT_EQ(nlohmann::json::parse(backup)["Coin"], 10);

        files->Fail(f.op, f.error, f.onlyName);
        int announced = -1;
        pm->CoinChangedEvent += [&](int v) { announced = v; };
        pm->AddCoin(7);
        pm->SetIsNewPlay(false);
        EXPECT_EQ(files->failures, 2);
        EXPECT_EQ(pm->GetCoinCount(), 22);
        EXPECT_EQ(announced, 22);
        EXPECT_EQ(c.dir.Read("player_data"), file);
        EXPECT_EQ(c.dir.Read("player_data.bak"), backup);
        EXPECT_FALSE(c.dir.Has("player_data.tmp"));
        EXPECT_EQ(engine::Log::ErrorCount(), 2u);
        EXPECT_NE(testsupport::Last(engine::Log::RecentErrors(), "recent errors").find("player_data"),
                  std::string::npos);
        EXPECT_NE(pm->GetSavingOff().find("player_data: the profile cannot be saved"), std::string::npos)
            << pm->GetSavingOff();

        files->Heal();
        pm->SetLanguage("English");
        EXPECT_EQ(c.dir.Read("player_data"), PlayerDataJson::ToText(pm->GetPlayerData()));
        EXPECT_EQ(c.dir.Read("player_data.bak"), file);
        EXPECT_EQ(pm->GetSavingOff(), "") << "saved again";
    }
}

TEST_F(ProfileStoreTest, BackupFallsBackToACopyWhereLinksFailAndADirectorySyncFailureIsReported) {
    auto files = std::make_shared<FaultyFileSystem>();
    ctx.files = files;
    auto pm = ctx.Launch();
    pm->AddCoin(10);
    const std::string before = ctx.dir.Read("player_data");

    // Some file systems have no hard links. The backup is then made by copying, and since the save
    // still succeeds no error is logged.
    files->Fail(FaultyFileSystem::Op::Link, std::errc::operation_not_permitted);
    pm->AddCoin(1);
    EXPECT_EQ(ctx.dir.Read("player_data.bak"), before);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 11);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);

    // A failed directory sync counts as a failed save, because a rename may not outlast a power
    // loss until its directory is synced.
    files->Fail(FaultyFileSystem::Op::SyncDir, std::errc::io_error);
    EXPECT_FALSE(pm->SaveLocalData());
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

// A file that cannot be used is kept beside the new one, and the game goes on with the backup
// when that is good, else with a new profile.
TEST_F(ProfileStoreTest, BrokenFilesAreKeptAndReplacedByTheBackupOrANewProfile) {
    const std::string good = PlayerDataJson::ToText(PlayerData{});
    const struct {
        const char* name;
        std::string content;
    } broken[] = {
        {"garbage", "this is not json"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"binary", std::string("\x7f\x45\x4c\x46\x00\x01\xff\xfe", 8)},
        {"not an object", R"(["Coin",5])"},
    };
    for (const bool withBackup : {true, false}) {
        for (const auto& b : broken) {
            SCOPED_TRACE(std::string(b.name) + (withBackup ? " with backup" : " without backup"));
            ProfileTestContext c;
            PlayerData backup;
            backup.Coin = 321;
            backup.language = "English";
            if (withBackup) c.dir.Write("player_data.bak", PlayerDataJson::ToText(backup));
            c.dir.Write("player_data", b.content);

            auto pm = c.Launch();
            const PlayerData expected = withBackup ? backup : ProfileStore(nullptr, {}, c.clock).NewProfile();
            EXPECT_EQ(pm->GetPlayerData(), expected);
            EXPECT_EQ(c.dir.Read("player_data"), PlayerDataJson::ToText(expected));
            EXPECT_EQ(c.dir.Read("player_data.corrupt-20261223-140305"), b.content);
            EXPECT_EQ(engine::Log::WarningCount(), 1u);
            EXPECT_NE(testsupport::Last(engine::Log::RecentWarnings(), "recent warnings").find("player_data"),
                      std::string::npos);
        }
    }
}

TEST_F(ProfileStoreTest, BrokenBackupIsKeptTooAndANameIsNeverReused) {
    ctx.dir.Write("player_data", "{");
    ctx.dir.Write("player_data.bak", "}");
    // The name for this second is already taken, so the broken file gets "-1" added and the older
    // copy is untouched. The backup is set aside under a name of its own and needs no number.
    ctx.dir.Write("player_data.corrupt-20261223-140305", "older");
    auto pm = ctx.Launch();
    EXPECT_EQ(pm->GetCoinCount(), 0);
    EXPECT_EQ(ctx.dir.Read("player_data.corrupt-20261223-140305"), "older");
    EXPECT_EQ(ctx.dir.Read("player_data.corrupt-20261223-140305-1"), "{");
    EXPECT_EQ(ctx.dir.Read("player_data.bak.corrupt-20261223-140305"), "}");
    EXPECT_EQ(ctx.OnDisk()["Vigor"], 60);
}

TEST_F(ProfileStoreTest, MissingFileWithABackupLoadsTheBackupAndAStaleTemporaryIsDropped) {
    PlayerData backup;
    backup.GameLevel = 4;
    ctx.dir.Write("player_data.bak", PlayerDataJson::ToText(backup));
    // A leftover from a save that did not finish. It is removed and not loaded, and the profile
    // file is written again from the backup during the launch.
    ctx.dir.Write("player_data.tmp", "{\"Coin\":");
    auto pm = ctx.Launch();
    EXPECT_EQ(pm->GetCurrentLevel(), 4);
    EXPECT_EQ(ctx.OnDisk()["GameLevel"], 4);
    EXPECT_FALSE(ctx.dir.Has("player_data.tmp"));
}

TEST_F(ProfileStoreTest, AWrongKeyIsNamedInTheLogAndTheOtherKeysSurvive) {
    ctx.dir.Write("player_data", R"({"Coin":"lots","Diamond":9,"GameLevel":3})");
    auto pm = ctx.Launch();
    EXPECT_EQ(pm->GetCoinCount(), 0);
    EXPECT_EQ(pm->GetDiamondCount(), 9);
    EXPECT_EQ(pm->GetGameLevel(), 3);
    ASSERT_EQ(engine::Log::WarningCount(), 1u);
    EXPECT_NE(engine::Log::RecentWarnings().back().find("player_data: key \"Coin\""), std::string::npos);
    // One wrong value does not make the file broken: it is still a JSON object, so no copy is set
    // aside and only the key's warning tells of it.
    EXPECT_TRUE(ctx.dir.Names("player_data.corrupt").empty());
}

TEST_F(ProfileStoreTest, ADataDirectoryRemovedWhileRunningIsMadeAgain) {
    auto pm = ctx.Launch();
    std::filesystem::remove_all(ctx.dir.Path());
    pm->AddCoin(3);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 3);
}

// A read that fails says nothing about the file: it stays as it is, nothing is saved over it or
// over the backup for the rest of the run, and the player is told once. With only the file
// unreadable the run plays on the backup, else on a new profile.
TEST_F(ProfileStoreTest, AReadErrorLeavesTheFilesAloneAndTheRunDoesNotSave) {
    const std::errc errors[] = {std::errc::permission_denied, std::errc::io_error, std::errc::not_a_directory,
                                std::errc::is_a_directory};
    PlayerData file, backup;
    file.Coin = 50;
    backup.Coin = 40;
    for (const std::errc error : errors) {
        // The first name fails reads of the profile only, the empty one fails reads of the backup
        // as well.
        for (const char* failing : {"player_data", ""}) {
            SCOPED_TRACE(std::make_error_code(error).message() + (*failing ? " on the file" : " on both"));
            ProfileTestContext c;
            auto files = std::make_shared<FaultyFileSystem>();
            c.files = files;
            c.dir.Write("player_data", PlayerDataJson::ToText(file));
            c.dir.Write("player_data.bak", PlayerDataJson::ToText(backup));
            files->Fail(FaultyFileSystem::Op::Read, error, failing);

            auto pm = c.Launch();
            // 40 coins come from the backup and 0 from a new profile; the 50 in the unreadable
            // file must not show up.
            EXPECT_EQ(pm->GetCoinCount(), *failing ? 40 : 0);
            pm->AddCoin(5);
            EXPECT_FALSE(pm->SaveLocalData());
            // The directory helper does not go through the faulty file system, so it can read the
            // files while the manager cannot. Neither the AddCoin nor the explicit save may have
            // changed them.
            EXPECT_EQ(c.dir.Read("player_data"), PlayerDataJson::ToText(file));
            EXPECT_EQ(c.dir.Read("player_data.bak"), PlayerDataJson::ToText(backup));
            EXPECT_TRUE(c.dir.Names("player_data.corrupt").empty());
            EXPECT_FALSE(pm->GetSavingOff().empty());
            // Stops the test here if nothing was reported, since the lines below read the first
            // entry.
            ASSERT_EQ(c.reports.size(), 1u);
            EXPECT_NE(c.reports[0].find("without saving"), std::string::npos) << c.reports[0];
            EXPECT_NE(c.reports[0].find("player_data"), std::string::npos) << c.reports[0];
        }
    }
}

// A failed save is reported to the player once however often it fails; the log says the previous
// file is kept only when there is one.
TEST_F(ProfileStoreTest, AFailedSaveIsReportedOnceAndNamesAKeptFileOnlyWhenThereIsOne) {
    auto files = std::make_shared<FaultyFileSystem>();
    ctx.files = files;
    files->Fail(FaultyFileSystem::Op::Write, std::errc::no_space_on_device);
    auto pm = ctx.Launch();
    ASSERT_EQ(engine::Log::ErrorCount(), 1u);
    EXPECT_EQ(engine::Log::RecentErrors().back().find("previous file"), std::string::npos)
        << engine::Log::RecentErrors().back();

    files->Heal();
    pm->AddCoin(1);
    files->Fail(FaultyFileSystem::Op::Write, std::errc::no_space_on_device);
    pm->AddCoin(1);
    EXPECT_NE(
        testsupport::Last(engine::Log::RecentErrors(), "recent errors").find("the previous file is kept"),
        std::string::npos);
    ASSERT_EQ(ctx.reports.size(), 1u);
    EXPECT_NE(ctx.reports[0].find("cannot be saved"), std::string::npos) << ctx.reports[0];
    EXPECT_EQ(ctx.OnDisk()["Coin"], 1);
}

TEST_F(ProfileStoreTest, ADataDirectoryThatCannotBeMadeTurnsSavingOff) {
    ctx.dir.Write("blocker", "a file where the data directory's parent should be");
    // Built by hand because Launch uses the context's own directory. No directory can be made
    // below "blocker", which is an ordinary file. The report is connected before Init so that
    // trouble met there reaches it.
    auto pm = std::make_unique<PlayerManager>(
        PlayerManager::Settings{ctx.dir / "blocker" / "data", ctx.clock, nullptr, ctx.limits});
    pm->SetTroubleReport([&](const std::string& line) { ctx.reports.push_back(line); });
    pm->Init();
    pm->AddCoin(3);
    EXPECT_EQ(pm->GetCoinCount(), 3);
    ASSERT_EQ(ctx.reports.size(), 1u);
    EXPECT_NE(ctx.reports[0].find("blocker"), std::string::npos) << ctx.reports[0];
    EXPECT_EQ(engine::Log::ErrorCount(), 0u) << "saving is off, so no save is tried";
}
