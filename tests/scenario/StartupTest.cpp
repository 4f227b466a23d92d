#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

/// Copies the shipped assets into a temporary root and adds a boot scene that already carries
/// the objects startup makes itself.
std::string AssetsWithStrayScene(const TempDir& dir) {
    std::string root = dir.path() + "/assets";
    std::system(("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + root + "'").c_str());
    dir.File("assets/Scenes/Main.json", R"({"name": "Scene", "children": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Sun", "components": [{"type": "Light"}]}]})");
    return root;
}

int Count(const nlohmann::json& roots, const std::string& name) {
    int n = 0;
    for (const auto& r : roots) n += r == name;
    return n;
}

}  // namespace

TEST(Startup, StageIndependentObjectsExistOnceEvenWithAStrayScene) {
    TempDir dir;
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

TEST(Startup, NoDebugSwitchesTheLoggerAndTheFrameRateReadoutOff) {
    auto on = RunGame("--headless --frames 2 --dump -");
    auto off = RunGame("--headless --frames 2 --no-debug --dump -");
    ASSERT_EQ(on.exitCode, 0);
    ASSERT_EQ(off.exitCode, 0);
    EXPECT_EQ(Count(nlohmann::json::parse(on.out)["scene"]["roots"], "HUDFPS"), 1);
    EXPECT_EQ(Count(nlohmann::json::parse(off.out)["scene"]["roots"], "HUDFPS"), 0);
    EXPECT_EQ(off.err, "");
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
    dir.File("assets/Light.json", R"({"name": "Light"})");
    auto missing = RunGame("--headless --frames 2 --assets-dir " + root);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Camera"), std::string::npos) << missing.err;
}
