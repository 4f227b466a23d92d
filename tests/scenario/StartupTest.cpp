#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

/// Copies the shipped assets into a temporary root and adds a boot scene that already carries
/// the objects startup makes itself.
std::string AssetsWithStrayScene(const TempDir& dir) {
    std::string root = dir.path() + "/assets";
    // The copy has to come before any file is written under root: cp -r into a folder that already
    // exists would nest the source as assets/assets.
    std::system(("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + root + "'").c_str());
    // The names Canvas and EventSystem match what startup makes, so a careless second creation
    // shows up as a count of 2.
    dir.File("assets/Scenes/Main.json", R"({"name": "Scene", "children": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Sun", "components": [{"type": "Light"}]}]})");
    return root;
}

// The comparison adds 1 per match, so 0 means missing and 2 means duplicated.
int Count(const nlohmann::json& roots, const std::string& name) {
    int n = 0;
    for (const auto& r : roots) n += r == name;
    return n;
}

}  // namespace

TEST(Startup, StageIndependentObjectsExistOnceEvenWithAStrayScene) {
    TempDir dir;
    // The stray scene is written before the first run starts, but that run gets no --assets-dir
    // and so does not see it.
    for (std::string extra : {std::string(), "--assets-dir " + AssetsWithStrayScene(dir)}) {
        auto r = RunGame("--headless --seconds 1 --dump - " + extra);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto roots = nlohmann::json::parse(r.out)["scene"]["roots"];
        for (const char* name : {"GameManager", "GameApplication", "ObjectPool", "Light", "Canvas",
                                 "EventSystem", "CameraContainer", "UICamera", "Audio"}) {
            EXPECT_EQ(Count(roots, name), 1)
                << name << " with " << (extra.empty() ? "shipped assets" : extra);
        }
    }
}

TEST(Startup, APlayersRunIsQuietAndDebugTurnsTheLoggerAndTheFrameRateReadoutOn) {
    auto plain = RunGame("--headless --frames 2 --dump -");
    auto on = RunGame("--headless --frames 2 --debug --dump -");
    auto off = RunGame("--headless --frames 2 --no-debug --dump -");
    for (const auto* r : {&plain, &on, &off}) ASSERT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(Count(nlohmann::json::parse(on.out)["scene"]["roots"], "HUDFPS"), 1);
    for (const auto* r : {&plain, &off}) {
        EXPECT_EQ(Count(nlohmann::json::parse(r->out)["scene"]["roots"], "HUDFPS"), 0);
        EXPECT_EQ(r->err, "");
    }
}

TEST(Startup, ABrokenStartupTemplateStopsWithItsFileAndLine) {
    TempDir dir;
    std::string root = dir.path() + "/assets";
    std::system(("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + root + "'").c_str());
    dir.File("assets/Light.json", "{\n  \"name\": \"Light\",\n  \"components\": [\n}\n");
    auto r = RunGame("--headless --frames 2 --assets-dir " + root);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Light.json:4"), std::string::npos) << r.err;
    // A missing one is named too.
    std::remove((root + "/Camera.json").c_str());
    // Light is made valid again so that the missing camera template is what stops this run.
    dir.File("assets/Light.json", R"({"name": "Light"})");
    auto missing = RunGame("--headless --frames 2 --assets-dir " + root);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Camera"), std::string::npos) << missing.err;
}

// A level whose template cannot be built (a grid far beyond the limit) leaves the play flow idle
// with the error; a headless run then fails, naming the level.
TEST(Startup, ALevelThatCannotLoadLeavesPlayIdleAndFailsAHeadlessRun) {
    TempDir dir;
    std::string root = dir.path() + "/assets";
    std::system(("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + root + "'").c_str());
    std::ifstream in(root + "/Levels/1.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string anchor = "{\"type\": \"LevelNormal\"";
    // Without this check a changed level file would pass npos to insert, which throws instead of
    // failing with a clear message.
    ASSERT_NE(level.find(anchor), std::string::npos);
    level.insert(level.find(anchor), R"({"type": "PlantContainer", "Row": 100000, "Column": 100000}, )");
    // The temporary stream closes at the end of the statement, so the level is fully on disk
    // before the game reads it.
    std::ofstream(root + "/Levels/1.json", std::ios::trunc) << level;

    auto r = RunGame("--headless --frames 30 --level 1 --dump - --assets-dir " + root);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("level 1: cannot load the template Levels/1.json"), std::string::npos) << r.err;
    // Parsing without exceptions lets the next assertion print the raw output when it is not JSON.
    auto dump = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << r.out;
    EXPECT_EQ(dump["play"]["state"], "idle");
    EXPECT_NE(r.err.find("Column 100000 is more than the limit of 1000"), std::string::npos) << r.err;
}
