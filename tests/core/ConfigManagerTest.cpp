/*
 * Checks how ConfigManager reads its JSON records from the assets: the shipped ones, then small
 * sets written to TempAssets. Init stops with a ConfigError on a broken record, while Check
 * collects the problems of all records and returns them as text. Because Init can be called again
 * on the same instance, the tests correct or replace a file and reload.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

TEST(ConfigManager, ShippedRecordsLoad) {
    TestContext ctx;
    auto& cm = ConfigManager::GetInstance();
    cm.Init();
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    EXPECT_GT(cm.GetSnakeConfig().Speed, 0);
    EXPECT_GT(cm.GetSnakeConfig().BodyGap, 0);
}

// Goes through three loads on one instance, putting right one file between them, so each Init gets
// past the earlier problem and meets the next.
TEST(ConfigManager, MissingRecordKeepsInitialValuesAndBrokenOneNamesFileAndLine) {
    TestContext ctx;
    TempAssets assets;
    // The value after "Speed" is missing on the third line of this text, hence the ":3" looked for
    // in the message.
    assets.Write("Config/snake_config.json", "{\n  \"HP\": 4,\n  \"Speed\": ,\n}\n");
    assets.Write("Config/ui_list_data.json",
                 R"({"UiResourceItemDatas": [{"Id": 5, "Path": "UI/A"}, {"Id": 5, "Path": "UI/B"}]})");
    auto& cm = ConfigManager::GetInstance();
    try {
        cm.Init();
        FAIL() << "a broken record must stop the load";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("Config/snake_config.json:3"), std::string::npos) << e.what();
    }
    // Now the snake record reads, so the load gets as far as the panel list, where id 5 appears
    // twice.
    assets.Write("Config/snake_config.json", R"({"HP": 4})");
    try {
        cm.Init();
        FAIL() << "a repeated panel id must be refused";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("panel id 5"), std::string::npos) << e.what();
    }
    assets.Write("Config/ui_list_data.json", R"({"UiResourceItemDatas": [{"Id": 5, "Path": "UI/A"}]})");
    cm.Init();
    EXPECT_EQ(cm.GetSnakeConfig().HP, 4);
    EXPECT_EQ(cm.GetSnakeConfig().HitSpeed, 5);            // key absent: initial value
    EXPECT_FLOAT_EQ(cm.GetGameConfig().shakeTime, 0.15f);  // file absent: initial values, logged
    EXPECT_GT(engine::Log::ErrorCount(), 0u);
}

// Ids 11 and 5 are deliberately not in ascending order: a table sorted by id would put 5 first and
// fail.
TEST(ConfigManager, UiTablesAreFreshCopiesInListOrder) {
    TestContext ctx;
    TempAssets assets;
    assets.Write("Config/ui_list_data.json",
                 R"({"UiResourceItemDatas": [{"Id": 11, "Path": "UI/C"}, {"Id": 5, "Path": "UI/A"}]})");
    auto& cm = ConfigManager::GetInstance();
    cm.Init();
    auto a = cm.GetUiResourceItemDatas();
    auto b = cm.GetUiResourceItemDatas();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].first, 11);
    EXPECT_EQ(a[1].second.Path, "UI/A");
    // Both copies were taken before this change, so b still holding "UI/C" shows that they share
    // no storage.
    a[0].second.Path = "changed";
    EXPECT_EQ(b[0].second.Path, "UI/C");
    // A record held before a reload sees the reloaded values.
    SnakeConfig& held = cm.GetSnakeConfig();
    // Init must write into the existing record rather than replace it, otherwise references such
    // as held would be left behind by a reload.
    assets.Write("Config/snake_config.json", R"({"Speed": 9})");
    cm.Init();
    EXPECT_FLOAT_EQ(held.Speed, 9);
}

// Every record goes through one reader: a number the JSON library cannot hold, a value the
// record refuses and a missing record are each one line naming the file, and none stops the
// others from being checked.
TEST(ConfigManager, CheckNamesEveryProblemOfEveryRecord) {
    TestContext ctx;
    TempAssets assets;
    // In the third line the number 1e999 starts at column 12, which gives the "3:12" expected
    // below.
    assets.Write("Config/snake_config.json", "{\n  \"HP\": 4,\n  \"Speed\": 1e999\n}\n");
    assets.Write("Config/AccordTimeConfig.json", R"({"vigorTime": 0})");
    assets.Write("Config/game_config.json", R"({"FieldOfView": 40, "RewardEase": "NoSuchEase"})");
    assets.Write("Config/default_thunder_config.json", R"({"Range": "far"})");
    assets.Write("Config/TriggerWinConfig.json", R"({"slotNum": 99999999999})");
    const std::vector<std::string> problems = ConfigManager::GetInstance().Check();
    // The order is the one in which Check visits the records, not the order in which the files
    // were written above. Each pair holds the start of the message and a word that must occur
    // somewhere in it. The panel list is the one record not written, so it is reported as missing.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Config/snake_config.json:3:12: broken JSON: ", "number overflow"},
        {"Config/ui_list_data.json: ", "missing"},
        {"Config/game_config.json: ", "RewardEase"},
        {"Config/default_thunder_config.json: ", "Range"},
        {"Config/AccordTimeConfig.json: ", "vigorTime"},
        {"Config/TriggerWinConfig.json: ", "slotNum"},
    };
    ASSERT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(problems[i].rfind(expected[i].first, 0), 0u) << problems[i];
        EXPECT_NE(problems[i].find(expected[i].second), std::string::npos) << problems[i];
    }
    // A record with a turning circle of no size cannot steer.
    assets.Write("Config/snake_config.json", R"({"TurnRadius": 0})");
    EXPECT_NE(::testing::PrintToString(ConfigManager::GetInstance().Check()).find("TurnRadius"),
              std::string::npos);
}
