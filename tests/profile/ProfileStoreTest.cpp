#include <gtest/gtest.h>

#include <string>

#include "profile/FaultyFileSystem.h"
#include "profile/PlayerDataJson.h"
#include "profile/ProfileTestContext.h"

namespace {

class ProfileStoreTest : public ::testing::Test {
protected:
    ProfileTestContext ctx;
};

}  // namespace

// A save that fails at any step leaves the file and the backup as they were, says so in the log,
// and the next good save writes the whole profile.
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
        EXPECT_NE(engine::Log::RecentErrors().back().find("player_data"), std::string::npos);

        files->Heal();
        pm->SetLanguage("English");
        EXPECT_EQ(c.dir.Read("player_data"), PlayerDataJson::ToText(pm->GetPlayerData()));
        EXPECT_EQ(c.dir.Read("player_data.bak"), file);
    }
}

TEST_F(ProfileStoreTest, BackupFallsBackToACopyWhereLinksFailAndADirectorySyncFailureIsReported) {
    auto files = std::make_shared<FaultyFileSystem>();
    ctx.files = files;
    auto pm = ctx.Launch();
    pm->AddCoin(10);
    const std::string before = ctx.dir.Read("player_data");

    files->Fail(FaultyFileSystem::Op::Link, std::errc::operation_not_permitted);
    pm->AddCoin(1);
    EXPECT_EQ(ctx.dir.Read("player_data.bak"), before);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 11);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);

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
            EXPECT_NE(engine::Log::RecentWarnings().back().find("player_data"), std::string::npos);
        }
    }
}

TEST_F(ProfileStoreTest, BrokenBackupIsKeptTooAndANameIsNeverReused) {
    ctx.dir.Write("player_data", "{");
    ctx.dir.Write("player_data.bak", "}");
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
    EXPECT_TRUE(ctx.dir.Names("player_data.corrupt").empty());
}

TEST_F(ProfileStoreTest, ADataDirectoryRemovedWhileRunningIsMadeAgain) {
    auto pm = ctx.Launch();
    std::filesystem::remove_all(ctx.dir.Path());
    pm->AddCoin(3);
    EXPECT_EQ(ctx.OnDisk()["Coin"], 3);
}
