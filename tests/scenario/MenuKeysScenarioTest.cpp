// The game played without a pointer, as a headless script: from the start screen through the
// first-play pages into level 1, the pause dialog and back home, a skill bought in the snake shop
// and two settings changed. Once with keys and once with controller buttons; the state dumps
// show where the focus was and what each press did.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/play/PlayManager.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "profile/PlayerManager.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"
#include "support/TestContext.h"

namespace {

struct Binding {
    const char* name;
    const char* submit;
    const char* back;
    const char* pause;
    const char* up;
    const char* down;
};

std::string Script(const Binding& b) {
    std::string s = R"(0.5 SUBMIT
4.0 SUBMIT
4.5 SUBMIT
5.0 SUBMIT
5.5 dump playing
6.0 PAUSE
6.5 dump paused
6.6 DOWN
6.7 SUBMIT
9.5 dump home
9.6 DOWN
9.7 DOWN
9.8 SUBMIT
10.4 dump shop
10.5 SUBMIT
10.8 dump bought
10.9 BACK
11.4 UP
11.5 SUBMIT
12.0 dump settings
12.1 UP
12.2 SUBMIT
12.3 UP
12.4 SUBMIT
12.6 BACK
13.0 dump closed
)";
    const std::pair<const char*, const char*> words[] = {
        {"SUBMIT", b.submit}, {"BACK", b.back}, {"PAUSE", b.pause}, {"UP", b.up}, {"DOWN", b.down}};
    for (const auto& [word, action] : words) {
        for (std::size_t at; (at = s.find(word)) != std::string::npos;)
            s.replace(at, std::string(word).size(), action);
    }
    return s;
}

std::string Focus(const nlohmann::json& dump) {
    const std::string f = dump["ui"]["focus"].get<std::string>();
    const auto layer = f.find('/', f.find('/') + 1);  // drop "Canvas/<layer>/"
    return layer == std::string::npos ? f : f.substr(layer + 1);
}

bool Shows(const nlohmann::json& dump, int panel) {
    for (const auto& id : dump["ui"]["visiblePanels"])
        if (id == panel) return true;
    return false;
}

}  // namespace

TEST(MenuKeysScenario, StartTutorialLevelPauseShopAndSettingsWithoutAPointer) {
    const Binding bindings[] = {
        {"keyboard", "key return", "key escape", "key escape", "key up", "key down"},
        {"controller", "button a", "button b", "button start", "button up", "button down"},
    };
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.name);
        testsupport::TempDir dir;
        dir.File("player_data", R"({"Coin": 500, "Vigor": 20})");
        const std::string script = dir.File("menu.txt", Script(b));
        // The ChuanShanJia channel: the 4399 wrapper writes its placement list at error level.
        auto r = testsupport::RunGame(
            "--headless --seed 5 --no-debug --channel taptap --seconds 13.5 --data-dir " + dir.path() +
            " --script " + script + " --dump -");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json out = nlohmann::json::parse(r.out);
        std::map<std::string, nlohmann::json> at;
        for (const auto& d : out["dumps"]) at[d["label"].get<std::string>()] = d;

        // Three presses turned the three pages and the level runs: no focus while steering.
        EXPECT_EQ(at["playing"]["play"]["state"], "playing");
        EXPECT_EQ(at["playing"]["profile"]["isNewPlay"], false);
        EXPECT_EQ(Focus(at["playing"]), "");
        EXPECT_EQ(at["paused"]["play"]["state"], "paused");
        EXPECT_EQ(Focus(at["paused"]), "LevelPausPanel/Image/ResumeBtn");
        // Go Home: the start screen with the focus on Play.
        EXPECT_EQ(at["home"]["play"]["state"], "idle");
        EXPECT_EQ(Focus(at["home"]), "StartGame/Play");
        // The snake shop opens on its first buy button, and a press buys.
        EXPECT_EQ(Focus(at["shop"]), "SkillUpGroup/UISkillUp/SkillUP/Group/HpItem/BuyBtn");
        EXPECT_EQ(at["bought"]["profile"]["hp"], 2);
        EXPECT_LT(at["bought"]["profile"]["Coin"].get<int>(), 500);
        // Settings: text size one step up, the colour-blind palette on, closed with back.
        EXPECT_EQ(Focus(at["settings"]), "SettingPanel/Bg/Button");
        EXPECT_EQ(at["closed"]["settings"],
                  (nlohmann::json{{"colorBlindPalette", true}, {"textScale", 125}}));
        EXPECT_FALSE(Shows(at["closed"], 7));
        EXPECT_EQ(Focus(at["closed"]), "StartGame/Setting") << "back where the settings were opened from";
        std::ifstream file(dir.path() + "/settings.json");
        EXPECT_EQ(nlohmann::json::parse(file, nullptr, false)["textScale"], 125) << "saved";
        EXPECT_EQ(out["log"]["errorCount"], 0) << out["log"]["errors"].dump();
    }
}

// The level-complete panel opens by itself after the gate: the focus is on its collect button,
// and Return collects as a tap would.
TEST(MenuKeysScenario, LevelCompleteCollectsWithAKey) {
    testsupport::TempDir dir;
    TestContext t;
    const auto options =
        testsupport::SessionOptions(dir, testsupport::ReturningPlayer(R"({"Vigor": 20, "Coin": 7})"));
    ASSERT_EQ(testsupport::BootSession(t, options), "");
    auto step = [&](double s) { t.Simulate(s); };
    step(0.5);
    engine::Input::Instance().PressKey("Return");  // Play
    step(3.0);
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Playing);
    std::string why;
    ASSERT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;
    auto& nav = engine::ui::FocusNavigator::Get();
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->name(), "NormalCollect");
    engine::Input::Instance().PressKey("Return");
    step(4.0);
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Idle);
    EXPECT_GT(PlayerManager::GetInstance().GetCoinCount(), 7);
    step(1.5);
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->name(), "Play") << "back on the start screen";
}

// The level strip steps with the arrows along it; the language selector opens over the settings,
// takes the focus and closes with Escape through its own backdrop.
TEST(MenuKeysScenario, LevelStripAndLanguageSelector) {
    testsupport::TempDir dir;
    dir.File("player_data", R"({"isNewPlay": false, "GameLevel": 3})");
    const std::string script = dir.File("menu.txt", R"(0.5 key up
0.7 key left
1.5 dump left
1.6 key right
2.4 dump right
2.5 key down
2.6 key down
2.7 key return
3.1 key return
3.4 dump select
3.5 key down
3.6 key return
3.9 dump english
4.0 key return
4.3 key escape
4.6 dump selectClosed
)");
    auto r = testsupport::RunGame("--headless --seed 1 --no-debug --seconds 4.8 --data-dir " + dir.path() +
                                  " --script " + script + " --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json out = nlohmann::json::parse(r.out);
    std::map<std::string, nlohmann::json> at;
    for (const auto& d : out["dumps"]) at[d["label"].get<std::string>()] = d;
    EXPECT_EQ(Focus(at["left"]), "LevelSelectList");
    EXPECT_EQ(at["left"]["profile"]["run"]["currentLevel"], 2);
    EXPECT_EQ(at["right"]["profile"]["run"]["currentLevel"], 3);
    EXPECT_EQ(Focus(at["select"]), "SettingPanel/Select/Button");
    EXPECT_EQ(at["english"]["profile"]["language"], "English");
    EXPECT_EQ(Focus(at["english"]), "SettingPanel/Bg/Button") << "back on the button that opened it";
    EXPECT_EQ(Focus(at["selectClosed"]), "SettingPanel/Bg/Button");
    EXPECT_EQ(at["selectClosed"]["profile"]["language"], "English") << "Escape chose nothing";
}

// The economy panels, which know nothing of the focus: each opens on its main button, a press
// does what a tap does, and Escape closes it through its close mark or its backdrop, giving the
// focus back to the button that opened it.
TEST(MenuKeysScenario, EconomyPanelsOpenPressAndCloseByKeys) {
    testsupport::TempDir dir;
    dir.File("player_data", R"({"isNewPlay": false, "GameLevel": 5, "Coin": 3})");
    // Down twice from Play is the sign-in button (shown from level 4 on); up three times from
    // there is the energy "Add", which opens the exchange.
    const std::string script = dir.File("menu.txt", R"(0.5 key down
0.6 key down
0.8 key return
1.4 dump signIn
1.5 key return
2.0 dump signed
2.1 key escape
2.7 dump signClosed
2.8 key up
2.9 key up
3.0 key up
3.1 key up
3.2 dump bar
3.3 key return
3.9 dump exchange
4.0 key escape
4.6 dump exchangeClosed
)");
    auto r =
        testsupport::RunGame("--headless --seed 1 --no-debug --channel taptap --seconds 4.8 --data-dir " +
                             dir.path() + " --script " + script + " --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json out = nlohmann::json::parse(r.out);
    std::map<std::string, nlohmann::json> at;
    for (const auto& d : out["dumps"]) at[d["label"].get<std::string>()] = d;
    EXPECT_EQ(Focus(at["signIn"]), "UISignIn/SignBg/BtnGround/Button");
    EXPECT_EQ(at["signed"]["profile"]["signDay"], 1);
    EXPECT_EQ(at["signed"]["profile"]["Coin"].get<int>(), 103);
    EXPECT_FALSE(Shows(at["signClosed"], 40)) << "closed through its backdrop";
    EXPECT_EQ(Focus(at["signClosed"]), "StartGame/SignBtn");
    const std::string bar = Focus(at["bar"]);
    ASSERT_EQ(bar.rfind("TopItems/", 0), 0u) << bar;
    EXPECT_TRUE(Shows(at["exchange"], 9) || Shows(at["exchange"], 41)) << bar;
    EXPECT_NE(Focus(at["exchange"]).find("Btn"), std::string::npos) << Focus(at["exchange"]);
    EXPECT_FALSE(Shows(at["exchangeClosed"], 9) || Shows(at["exchangeClosed"], 41));
    EXPECT_EQ(Focus(at["exchangeClosed"]), bar);
    EXPECT_EQ(out["log"]["errorCount"], 0) << out["log"]["errors"].dump();
}

// Keys that walk the pause dialog do not steer: after Resume the snake goes exactly where it
// goes when the dialog is left with no key but Return.
TEST(MenuKeysScenario, PauseDialogKeysDoNotSteer) {
    nlohmann::json after[2];
    for (int walk = 0; walk < 2; ++walk) {
        testsupport::TempDir dir;
        dir.File("player_data", testsupport::kTutorialDone);
        const std::string keys = walk ? "3.8 key down\n3.9 key left\n4.0 key up\n" : "";
        const std::string script = dir.File(
            "pause.txt", "3.6 key escape\n" + keys + "4.1 dump paused\n4.2 key return\n5.0 dump after\n");
        auto r = testsupport::RunGame("--headless --seed 2 --no-debug --level 1 --seconds 5.1 --data-dir " +
                                      dir.path() + " --script " + script + " --dump -");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json out = nlohmann::json::parse(r.out);
        const nlohmann::json& paused = out["dumps"][0];
        EXPECT_EQ(paused["play"]["state"], "paused");
        EXPECT_EQ(Focus(paused), "LevelPausPanel/Image/ResumeBtn") << "down, left, up: back on Resume";
        after[walk] = out["dumps"][1];
        EXPECT_EQ(after[walk]["play"]["state"], "playing");
    }
    EXPECT_EQ(after[1]["snake"]["heading"], after[0]["snake"]["heading"]);
    EXPECT_EQ(after[1]["snake"]["headPosition"], after[0]["snake"]["headPosition"]);
}

// The slot machine, opened from the level end, opens on its start button, and Return starts the
// video that spins the reels, as a tap does.
TEST(MenuKeysScenario, SlotMachineStartsWithAKey) {
    testsupport::TempDir dir;
    TestContext t;
    auto options = testsupport::SessionOptions(
        dir, testsupport::ReturningPlayer(R"({"Vigor": 20, "Coin": 7, "GrandProgress": 80})"));
    options.adSettings = {{"videoLength", "1"}};
    ASSERT_EQ(testsupport::BootSession(t, options), "");
    auto step = [&](double s) { t.Simulate(s); };
    step(0.5);
    engine::Input::Instance().PressKey("Return");  // Play
    step(3.0);
    std::string why;
    ASSERT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;
    auto& nav = engine::ui::FocusNavigator::Get();
    ASSERT_EQ(testsupport::ScriptClick("LevelComplete/GrandRewardButton"), "");
    step(0.5);
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->name(), "StartBtn");
    engine::Input::Instance().PressKey("Return");
    step(0.1);
    const auto ads = engine::Context::Current().Service<engine::StateDump>().Capture()["ads"];
    EXPECT_EQ(ads["video"]["playing"], true) << ads.dump();
}
