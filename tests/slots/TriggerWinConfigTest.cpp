// The reel record refuses what the slot machine cannot run: one line naming the file and the key.
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

TEST(TriggerWinConfig, ValuesTheReelsCannotRunAreRefusedByName) {
    struct Case {
        const char* json;
        const char* key;  // empty: accepted
    };
    // The IDs -1, 0 and 8 pass while 9 is refused, which fixes the upper limit. Six reels come
    // with six IDs, so that only slotNum is at fault.
    const Case cases[] = {
        {R"({"slotNum": 0})", "slotNum"},
        {R"({"slotNum": 6, "resultsIDs": [1, 1, 1, 1, 1, 1]})", "slotNum"},
        {R"({"minSpeed": 0})", "minSpeed"},
        {R"({"slotNum": 2, "resultsIDs": [8, 9]})", "resultsIDs"},
        {R"({"slotNum": 3, "resultsIDs": [-1, 0, 8]})", ""},
        {R"({"slotNum": 3})", ""},  // reels without an entry draw at random
    };
    for (const Case& c : cases) {
        TestContext ctx;
        TempAssets assets;
        assets.Write("Config/TriggerWinConfig.json", c.json);
        std::vector<std::string> problems;
        // Check may report on other config files as well; only lines about this one are kept.
        for (std::string& p : ConfigManager::GetInstance().Check())
            if (p.find("TriggerWinConfig") != std::string::npos) problems.push_back(std::move(p));
        if (!*c.key) {
            EXPECT_TRUE(problems.empty()) << c.json << ": " << ::testing::PrintToString(problems);
            continue;
        }
        // One bad value must give exactly one line, without follow-up complaints about other keys.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        // A backward search from position 0 can match only there, so this asks whether the line
        // begins with the path.
        EXPECT_EQ(problems[0].rfind("Config/TriggerWinConfig.json", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find('\n'), std::string::npos) << problems[0];
    }
}
