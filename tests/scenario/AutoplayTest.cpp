#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

using testsupport::RunGame;

/// A level's pass coins as the shipped "level_award" table gives them (0 without a row).
int PassCoins(int level) {
    Tables::ModelManager tables;
    tables.SetAssetsDir(TestContext::AssetsDir());
    if (tables.LoadCsvData("level_award")) return 0;
    const auto* row = tables.getModel<Tables::level_awardModel>("level_award", level);
    return row ? row->coin_award : 0;
}

/// The attempt lines of an autoplay run's output.
std::vector<std::string> AttemptLines(const std::string& out) {
    static const std::regex kLine(
        R"(level \d+: (passed|failed) in \d+\.\d s, stars \d+/\d+, loops \d+, deaths \d+, revives \d+, coins [+-]\d+(, waited \d+\.\d min for energy)?)");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("level ")) {
            EXPECT_TRUE(std::regex_match(line, kLine)) << line;
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(Autoplay, PlaysTheFirstLevelsThroughTheMenusAndReportsEachAttempt) {
    // Level 1 with a new player's pages, the attack hint and the skill tutorial on level 2.
    auto r = RunGame("autoplay --levels 1-2 --seed 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = AttemptLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    EXPECT_TRUE(lines.front().starts_with("level 1: ")) << r.out;
    // Level 1 is gentle: the autopilot passes it at the first try, loops closed, the pass coins paid.
    EXPECT_TRUE(lines.front().starts_with("level 1: passed")) << r.out;
    const int passCoins = PassCoins(1);
    ASSERT_GT(passCoins, 0) << "no \"level_award\" row for level 1";
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(lines.front(), coins, std::regex(R"(coins ([+-]\d+))"))) << r.out;
    EXPECT_EQ(coins[1], "+" + std::to_string(passCoins)) << r.out;
    EXPECT_EQ(lines.front().find("loops 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("summary: pass rate (passes per attempt) by band of ten levels\n  levels 1-10: "),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err.find("loopsnake:"), std::string::npos) << r.err;
}

TEST(Autoplay, SameSeedSameRunAndEachAttemptNamesItsOwnLevel) {
    // Without shopping, Play comes straight back after level 5's collection: the next attempt
    // begins in the frame the last one ends, and each line still names the level it played.
    auto a = RunGame("autoplay --levels 5-6 --seed 1 --upgrade-policy none");
    auto b = RunGame("autoplay --levels 5-6 --seed 1 --upgrade-policy none");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    const auto lines = AttemptLines(a.out);
    ASSERT_EQ(lines.size(), 2u) << a.out;
    EXPECT_TRUE(lines[0].starts_with("level 5: passed")) << a.out;
    EXPECT_TRUE(lines[1].starts_with("level 6: ")) << a.out;
}

TEST(Autoplay, BadArgumentsGetOneLineAndNoRun) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"autoplay", "--levels is required"},
        {"autoplay --levels 0-3", "--levels: '0-3' is not a range A-B"},
        {"autoplay --levels 5-2", "--levels: '5-2' is not a range A-B"},
        {"autoplay --levels 1-201", "--levels: '1-201' is not a range A-B"},
        {"autoplay --levels seven", "--levels: 'seven' is not a range A-B"},
        {"autoplay --levels 1-2 --upgrade-policy lavish", "--upgrade-policy"},
    };
    for (const Case& c : cases) {
        auto r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

TEST(Autoplay, RefusesADataDirThatHoldsAProfile) {
    testsupport::TempDir dir;
    const std::string profile = dir.File("player_data", R"({"Coin": 4321})");
    auto r = RunGame("autoplay --levels 1-1 --data-dir " + dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("player_data: holds a profile"), std::string::npos) << r.err;
    std::ifstream in(profile);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, R"({"Coin": 4321})");
}

TEST(Autoplay, ShortOfEnergyItWaitsOnTheStartScreenUntilTheRefillAllowsPlay) {
    // A level costing 40 of a new player's 60: after level 1 (+5 for the pass) 25 are left, and
    // the start screen's own refill (one every 330 s) must bring 15 more before level 2.
    testsupport::TempDir dir;
    const std::filesystem::path assets = std::filesystem::path(dir.path()) / "assets";
    std::filesystem::copy(TestContext::AssetsDir(), assets, std::filesystem::copy_options::recursive);
    const auto config = assets / "Config" / "AccordTimeConfig.json";
    std::stringstream text;
    text << std::ifstream(config).rdbuf();
    std::string json = text.str();
    const std::string from = "\"playGameVigorNum\": 5,";
    ASSERT_NE(json.find(from), std::string::npos) << json;
    json.replace(json.find(from), from.size(), "\"playGameVigorNum\": 40,");
    std::ofstream(config, std::ios::trunc) << json;

    auto r = RunGame("autoplay --levels 1-2 --seed 1 --upgrade-policy none --assets-dir " + assets.string());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto lines = AttemptLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].find("waited"), std::string::npos) << r.out;
    EXPECT_TRUE(lines[1].starts_with("level 2: passed")) << r.out;
    EXPECT_TRUE(lines[1].ends_with(", waited 82.2 min for energy")) << r.out;
    EXPECT_NE(r.out.find("waited 82.2 min for energy\n"), std::string::npos) << r.out;
}

}  // namespace
