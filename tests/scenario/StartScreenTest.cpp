// The start screen as a player meets it: the game opens on it, Play pays energy and starts the
// profile's level, and a level that cannot start gives the energy back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_hpModel.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

/// Runs the game headless on a fresh profile holding `profile`, with `script`; the final dump.
nlohmann::json RunWithProfile(const TempDir& dir, const std::string& profile, const std::string& script,
                              const std::string& extra = "", int exitCode = 0) {
    dir.File("player_data", profile);
    auto r = RunGame("--headless --seconds 4 --seed 1 --no-debug --data-dir " + dir.path() + " --script " +
                     dir.File("s.txt", script) + " --dump - " + extra);
    EXPECT_EQ(r.exitCode, exitCode) << r.err;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.out.substr(0, 300);
    return j;
}

bool Has(const nlohmann::json& list, const std::string& needle) {
    for (const auto& item : list)
        if (item.get<std::string>().find(needle) != std::string::npos) return true;
    return false;
}

/// The coins the next hit-point level costs at `level`, from the shipped "snake_skill_hp" table
/// (0 without a row).
int HpPrice(int level) {
    Tables::ModelManager tables;
    tables.SetAssetsDir(TestContext::AssetsDir());
    if (tables.LoadCsvData("snake_skill_hp")) return 0;
    const auto* row = tables.getModel<Tables::snake_skill_hpModel>("snake_skill_hp", level);
    return row ? row->hp_money : 0;
}

}  // namespace

TEST(StartScreen, OpensOnTheStartScreenWithTheTopBar) {
    TempDir dir;
    auto j = RunWithProfile(dir, "{}", "2 dump\n");
    EXPECT_EQ(j["play"]["state"], "idle");
    const auto& panels = j["ui"]["visiblePanels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), 1), panels.end()) << panels;
    EXPECT_NE(std::find(panels.begin(), panels.end(), 5), panels.end()) << panels;
}

TEST(StartScreen, PlayPaysTheEnergyOrRefusesWithAToast) {
    // A level costs 5 energy (the shipped record).
    struct Case {
        int vigor;
        const char* state;
        int vigorAfter;
        bool toast;
    } cases[] = {{5, "playing", 0, false}, {4, "idle", 4, true}, {60, "playing", 55, false}};
    for (const auto& c : cases) {
        TempDir dir;
        auto j = RunWithProfile(dir, "{\"isNewPlay\": false, \"Vigor\": " + std::to_string(c.vigor) + "}",
                                "1 click StartGame/Play\n1.5 dump\n");
        EXPECT_EQ(j["play"]["state"], c.state) << c.vigor;
        EXPECT_EQ(j["profile"]["Vigor"], c.vigorAfter) << c.vigor;
        EXPECT_EQ(Has(j["dumps"][0]["ui"]["toasts"], "体力不足"), c.toast)
            << c.vigor << " " << j["dumps"][0]["ui"];
    }
}

TEST(StartScreen, PlayAndALaunchedLevelBothGiveTheSnakeItsSkillHitPoints) {
    // Hit-point level 3 is worth 33 (the shipped table); only Play pays its 5 energy. The bodies
    // join with the record's hit points (a germ may have bitten one since).
    const std::string profile = R"({"isNewPlay": false, "Vigor": 20, "hp": 3})";
    struct Case {
        const char* how;
        std::string script;
        std::string extra;
        int vigorAfter;
    } cases[] = {{"Play", "0.5 click StartGame/Play\n3 dump\n", "", 15},
                 {"--level", "3 dump\n", "--level 1", 20}};
    for (const auto& c : cases) {
        TempDir dir;
        auto j = RunWithProfile(dir, profile, c.script, c.extra);
        const auto& segments = j["dumps"][0]["snake"]["segments"];
        ASSERT_GT(segments.size(), 1u) << c.how << " " << segments;
        double most = 0;
        for (std::size_t i = 1; i < segments.size(); ++i)
            most = std::max(most, segments[i]["hp"].get<double>());
        EXPECT_EQ(most, 33) << c.how << " " << segments;
        EXPECT_EQ(j["profile"]["Vigor"], c.vigorAfter) << c.how;
    }
}

TEST(StartScreen, SignInButtonAppearsAfterLevelThree) {
    for (int level : {3, 4}) {
        TempDir dir;
        auto j = RunWithProfile(dir, "{\"GameLevel\": " + std::to_string(level) + "}",
                                "0.5 click StartGame/SignBtn\n");
        EXPECT_EQ(Has(j["log"]["warnings"], "click refused"), level == 3) << level << " " << j["log"];
    }
}

TEST(StartScreen, ALevelThatCannotStartGivesTheEnergyBack) {
    TempDir dir;
    const std::string root = dir.path() + "/assets";
    std::system(("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + root + "'").c_str());
    std::remove((root + "/Levels/1.json").c_str());
    // A headless run whose level failed to load still ends with an error: the assets are broken.
    auto j = RunWithProfile(dir, "{\"Vigor\": 20}", "0.2 click StartGame/Play\n2.7 click StartGame/Play\n",
                            "--assets-dir " + root, 1);
    EXPECT_EQ(j["play"]["state"], "idle");
    EXPECT_EQ(j["profile"]["Vigor"], 20);
    // The widgets are back, so the second press went through the same refund again.
    EXPECT_FALSE(Has(j["log"]["warnings"], "click refused")) << j["log"];
    EXPECT_TRUE(Has(j["ui"]["toasts"], "体力已返还")) << j["ui"];
}

TEST(StartScreen, ScriptedClicksBuyAHitPointLevelInTheSkillShop) {
    TempDir dir;
    // Coins for the first level and one short of the second.
    const int first = HpPrice(1), second = HpPrice(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    auto j = RunWithProfile(dir, "{\"Coin\": " + std::to_string(first + second - 1) + "}",
                            "0.5 click SkillUpGroup/BottomBtnGroup/Upgrade\n"
                            "1 click SkillUpGroup/UISkillUp/SkillUP/Group/HpItem/BuyBtn\n"
                            "1.5 click SkillUpGroup/UISkillUp/SkillUP/Group/HpItem/BuyBtn\n"
                            // Short of coins: the coin exchange opens over the shop.
                            "1.8 click DiamondToOther/CloseBtn/X\n"
                            "2 click SkillUpGroup/UISkillUp/CloseBtn\n"
                            "2.5 click StartGame/Play\n");
    EXPECT_FALSE(Has(j["log"]["warnings"], "click refused")) << j["log"];
    EXPECT_EQ(j["profile"]["hp"], 2);
    EXPECT_EQ(j["profile"]["Coin"], second - 1) << "the second press was a coin short";
    EXPECT_TRUE(Has(j["log"]["warnings"], "兄台你钱不够啊")) << j["log"];
    EXPECT_NE(j["play"]["state"], "idle") << "the closed shop no longer covers Play";
}

TEST(StartScreen, FirstPlayPagesHoldLevelOneUntilTheThirdIsTurned) {
    struct Case {
        std::string profile;
        std::string script;
        const char* state;
        bool newPlayAfter;
    } cases[] = {
        // A new player: paused on the pages, two turns are not enough, the third resumes the level.
        {"{}", "0.2 click StartGame/Play\n3 click NewPlayer/Play\n3.2 click NewPlayer/Play\n", "paused",
         true},
        {"{}",
         "0.2 click StartGame/Play\n3 click NewPlayer/Play\n3.2 click NewPlayer/Play\n3.4 click "
         "NewPlayer/Play\n",
         "playing", false},
        // Pages done before, or a later level (the strip opens on the profile's level 2): no pause.
        {"{\"isNewPlay\": false}", "0.2 click StartGame/Play\n", "playing", false},
        {"{\"GameLevel\": 2}", "0.2 click StartGame/Play\n", "playing", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto j = RunWithProfile(dir, c.profile, c.script);
        EXPECT_EQ(j["play"]["state"], c.state) << c.profile << "\n" << c.script;
        EXPECT_EQ(j["profile"]["isNewPlay"], c.newPlayAfter) << c.profile << "\n" << c.script;
        EXPECT_FALSE(Has(j["log"]["warnings"], "click refused")) << j["log"];
    }
}

// The dimmed area, the close button and Escape all close the settings, changing nothing else.
TEST(StartScreen, SettingsCloseByTheDimmedAreaTheCloseButtonOrEscape) {
    for (const char* close :
         {"click SettingPanel/CloseHotArea", "click SettingPanel/Bg/CloseBtn", "key escape"}) {
        SCOPED_TRACE(close);
        TempDir dir;
        auto j = RunWithProfile(
            dir, "{\"isNewPlay\": false}",
            std::string("0.5 click StartGame/Setting\n0.7 dump open\n0.8 ") + close + "\n1.0 quit\n");
        EXPECT_FALSE(Has(j["log"]["warnings"], "click refused")) << j["log"];
        const auto& open = j["dumps"][0]["ui"]["visiblePanels"];
        EXPECT_NE(std::find(open.begin(), open.end(), 7), open.end()) << "the settings panel opened";
        const auto& panels = j["ui"]["visiblePanels"];
        EXPECT_EQ(std::find(panels.begin(), panels.end(), 7), panels.end()) << "the settings panel closed";
        EXPECT_EQ(j["play"]["state"], "idle");
    }
}

TEST(StartScreen, SettingsSwitchSoundOffAndStoreTheLanguageAtOnce) {
    TempDir dir;
    auto j = RunWithProfile(dir, "{}",
                            "0.5 click StartGame/Setting\n"
                            "0.7 click SettingPanel/Bg/Sound/Bg\n"
                            "0.9 click SettingPanel/Bg/Button\n"
                            "1.1 click SettingPanel/Select/Button (1)\n"
                            "1.3 click SettingPanel/CloseHotArea\n"
                            "1.5 quit\n");
    EXPECT_FALSE(Has(j["log"]["warnings"], "click refused")) << j["log"];
    EXPECT_EQ(j["profile"]["language"], "English");
    EXPECT_EQ(j["profile"]["run"]["isSound"], false);
    const auto& panels = j["ui"]["visiblePanels"];
    EXPECT_EQ(std::find(panels.begin(), panels.end(), 7), panels.end()) << "the settings panel closed";
    // Stored at once: the file already says English, and the next start opens in English with sound on.
    std::ifstream file(dir.path() + "/player_data");
    EXPECT_EQ(nlohmann::json::parse(file)["language"], "English");
    auto again = testsupport::RunGame("--headless --frames 2 --dump - --data-dir " + dir.path());
    auto next = nlohmann::json::parse(again.out);
    EXPECT_EQ(next["profile"]["language"], "English");
    EXPECT_EQ(next["profile"]["run"]["isSound"], true);
}
