#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/stage/StageTestContext.h"
#include "core/tools/Tools.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {

TEST(ToolsTest, CoinTextsRoundAndStepByThousandsMillionsAndHundredMillions) {
    struct Case {
        float coins;
        const char* text;
    };
    // The unit is chosen before rounding: 999.6 is below 1000 and prints as "1000" without a K,
    // and 999999 prints as "1000.0K". B counts hundreds of millions, so 2.5e8 gives "2.5B". An
    // exact half goes up, as 2.25 to "2.3M" shows.
    for (const Case& c :
         {Case{0.0f, "0"}, Case{999.0f, "999"}, Case{999.6f, "1000"}, Case{1000.0f, "1.0K"},
          Case{1500.0f, "1.5K"}, Case{999999.0f, "1000.0K"}, Case{1e6f, "1.0M"}, Case{2.25e6f, "2.3M"},
          Case{9.96e7f, "99.6M"}, Case{1e8f, "1.0B"}, Case{2.5e8f, "2.5B"}, Case{1e9f, "10.0B"}}) {
        EXPECT_EQ(Tools::CoinsIntToString(c.coins), c.text) << c.coins;
    }
}

TEST(ToolsTest, StarSoundPitchClimbsWithTheComboUpToItsCap) {
    TestContext ctx;
    // The pitch is 1 + 0.05 * (combo - 1), kept between 1.0 and 1.7. A combo of 10 gives 1.45, and
    // 15 is the first to reach the cap.
    for (auto [combo, pitch] :
         {std::pair{0, 1.0f}, {1, 1.0f}, {2, 1.05f}, {10, 1.45f}, {15, 1.7f}, {40, 1.7f}}) {
        EXPECT_NEAR(Tools::CalDoubleHitAudioSpeed(combo), pitch, 1e-5f) << combo;
        EXPECT_NEAR(Tools::GetState().speed, pitch, 1e-5f);
    }
    // Without an argument the combo comes from this callback: 3 gives 1 + 0.05 * 2 = 1.1.
    Tools::GetState().comboSource = [] { return 3; };
    EXPECT_NEAR(Tools::CalDoubleHitAudioSpeed(), 1.1f, 1e-5f);
}

TEST(ToolsTest, RandomPicksAreDistinctAndWidenTheRangeWhenItIsTooSmall) {
    TestContext ctx;
    auto three = Tools::GetRandonNum(3, 10);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (int v : three) EXPECT_TRUE(v >= 0 && v < 10);

    std::size_t warnings = engine::Log::WarningCount();
    // Five distinct values cannot come from 0 to 2, so the range grows to the requested count and
    // a warning is logged. The result is then some order of 0 to 4.
    auto five = Tools::GetRandonNum(5, 3);
    EXPECT_GT(engine::Log::WarningCount(), warnings);
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(Tools::GetRandonNum(0, 4).empty());
}

TEST(ToolsTest, TheDefaultArenaHas676SpawnPointsFromMinus13To12) {
    // Each axis runs from -half to half - 1, with half = 26 / 2 = 13, so there are 26 * 26 = 676
    // points. For 23 by 9 the halves are 11 and 4, giving 22 * 8 = 176.
    auto grid = Tools::BuildBronGrid({26, 26});
    ASSERT_EQ(grid.size(), 676u);
    std::set<std::pair<int, int>> seen;
    for (const auto& p : grid) {
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_TRUE(p.x >= -13 && p.x <= 12 && p.z >= -13 && p.z <= 12);
        seen.insert({int(p.x), int(p.z)});
    }
    EXPECT_EQ(seen.size(), 676u);
    // Odd sizes truncate their halves; a shuffle keeps every point.
    EXPECT_EQ(Tools::BuildBronGrid({23, 9}).size(), 11u * 2 * 4 * 2);
    TestContext ctx;
    auto shuffled = Tools::Shuffle(grid);
    // Sorting by x and then z restores the order in which the grid is built, so the plain
    // comparison finds a lost or repeated point.
    std::sort(shuffled.begin(), shuffled.end(),
              [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    EXPECT_EQ(shuffled, grid);
}

TEST(ToolsTest, LevelPropsRepeatEachIdByItsCount) {
    StageTestContext s;
    // The override must be in place before Start, which loads the tables. In the last column
    // "3_2/5_1" means id 3 twice and id 5 once, and level 2 leaves it empty.
    s.tables["Level"] = TableText(
        "levelIndex,allBlood,enemyBlood,enemyNum,attNum,attack,enemyTypePercent,"
        "sizePercent,enemyAttack,wavePercent,item_amount",
        "int,int,string,string,string,string,string,string,string,string,string",
        ",1,1,1,1,1,1,a,b,1,1,3_2/5_1\r\n,2,1,1,1,1,1,a,b,1,1,\r\n");
    s.Start();
    auto props = Tools::GetLevelPropList(1);
    std::sort(props.begin(), props.end());
    EXPECT_EQ(props, (std::vector<int>{3, 3, 5}));
    std::size_t errors = engine::Log::ErrorCount();
    EXPECT_TRUE(Tools::GetLevelPropList(77).empty());  // no row
    // A level without a row yields an empty list and logs exactly one error.
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

}  // namespace
