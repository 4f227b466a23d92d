#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"

// Level 1 with seed 1: by 18 s the head slides along the north fence (z = 10.5).
TEST(SteeringScenario, StickAwayTakesTheHeadOffTheFenceItSlidesOn) {
    testsupport::TempDir dir;
    // The dumps come back in time order as indexes 0, 1 and 2, and the run lasts 20.1 s so that
    // the one at 20 s is still taken.
    std::string script = dir.File("away.txt", "17.9 dump sliding\n18 joystick 0 -1\n19 dump a\n20 dump b\n");
    auto r = testsupport::RunGame(
        "--headless --seconds 20.1 --seed 1 --level 1 --no-debug --dump - --script " + script,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    // These preconditions fail first if the seeded path no longer reaches the fence.
    const auto& sliding = j["dumps"][0]["snake"];
    ASSERT_GT(sliding["headPosition"][2].get<float>(), 10.4f) << "not on the fence: " << sliding.dump();
    ASSERT_GT(std::abs(sliding["heading"][0].get<float>()), 0.99f);
    const auto& a = j["dumps"][1]["snake"];
    const auto& b = j["dumps"][2]["snake"];
    EXPECT_LT(a["headPosition"][2].get<float>(), 8.0f) << a.dump();
    EXPECT_LT(a["heading"][2].get<float>(), -0.9f);
    EXPECT_LT(b["headPosition"][2].get<float>(), a["headPosition"][2].get<float>() - 5.0f);
    EXPECT_EQ(j["play"]["state"], "playing");
}

// Level 1 with seed 1: at 18 s the head slides left along the north fence. A stick pushed partly
// into the fence turns it along the fence the way the stick leans: up-right turns it round to the
// right, then up-left back to the left; it stays on the fence all along.
TEST(SteeringScenario, StickPartlyIntoTheFenceTurnsTheHeadAlongItTheWayItLeans) {
    testsupport::TempDir dir;
    std::string script = dir.File("lean.txt",
                                  "17.9 dump sliding\n18 joystick 1 1\n20 dump right\n20.1 joystick -1 1\n"
                                  "21.5 dump left\n22.5 dump later\n");
    auto r = testsupport::RunGame(
        "--headless --seconds 22.6 --seed 1 --level 1 --no-debug --dump - --script " + script,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    const auto& sliding = j["dumps"][0]["snake"];
    ASSERT_GT(sliding["headPosition"][2].get<float>(), 10.4f) << "not on the fence: " << sliding.dump();
    ASSERT_LT(sliding["heading"][0].get<float>(), -0.99f) << sliding.dump();
    const auto& right = j["dumps"][1]["snake"];
    const auto& left = j["dumps"][2]["snake"];
    const auto& later = j["dumps"][3]["snake"];
    EXPECT_GT(right["heading"][0].get<float>(), 0.99f) << right.dump();
    EXPECT_GT(right["headPosition"][0].get<float>(), sliding["headPosition"][0].get<float>() + 3.0f);
    EXPECT_LT(left["heading"][0].get<float>(), -0.99f) << left.dump();
    EXPECT_LT(later["headPosition"][0].get<float>(), left["headPosition"][0].get<float>() - 5.0f);
    for (const auto* s : {&right, &left, &later})
        EXPECT_GT((*s)["headPosition"][2].get<float>(), 10.4f) << "off the fence: " << s->dump();
    EXPECT_EQ(j["play"]["state"], "playing");
}

// A returning player on level 11, seed 1: the stick takes the head down, left, and from 9 s right.
// The first two turns run it into the notch between the level's two stones, where it used to
// rest for good (touching both, the body folded into it, steering refused). Played on the shipped
// stones and on the old ones, 2.3 apart (a gap of 0.6): the head must get out either way.
TEST(SteeringScenario, ReturningPlayerOnLevel11IsNotWedgedBetweenTheStones) {
    const std::string oldStones = ",11,2,-8.8_-6.3#-8.7_-8.6,";
    for (bool shipped : {true, false}) {
        testsupport::TempDir dir;
        std::string assets;
        if (!shipped) {
            assets = dir.path() + "/assets";
            std::system(
                ("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets' '" + assets + "'").c_str());
            std::ifstream in(assets + "/DataTables/Stone.csv", std::ios::binary);
            std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto row = table.find("\r\n,11,2,");
            ASSERT_NE(row, std::string::npos);
            table.replace(row + 2, table.find(",stone#", row) - row - 1, oldStones);
            std::ofstream(assets + "/DataTables/Stone.csv", std::ios::binary | std::ios::trunc) << table;
        }
        const std::string script = dir.File("wedge.txt",
                                            "1.0 click StartGame/Play\n3.6 joystick 0 -1\n5.1 joystick -1 0\n"
                                            "9.0 joystick 1 0\n10 dump a\n14 dump b\n");
        auto r = testsupport::RunGame("--headless --seconds 14.1 --seed 1 --no-debug --dump - --script " +
                                          script + (shipped ? std::string() : " --assets-dir " + assets),
                                      testsupport::ReturningPlayer(R"({"GameLevel": 11, "hp": 2})"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto j = nlohmann::json::parse(r.out);
        const char* what = shipped ? "shipped stones" : "stones 2.3 apart";
        ASSERT_EQ(j["play"]["currentLevelId"], 11) << what;
        const auto& a = j["dumps"][0]["snake"];
        const auto& b = j["dumps"][1]["snake"];
        const float moved = std::hypot(b["headPosition"][0].get<float>() - a["headPosition"][0].get<float>(),
                                       b["headPosition"][2].get<float>() - a["headPosition"][2].get<float>());
        EXPECT_GT(moved, 10.0f) << what << ": the head stays at " << a["headPosition"].dump();
        EXPECT_GT(b["chainLength"].get<int>(), 1) << what << ": the body never grows back";
        EXPECT_EQ(j["play"]["state"], "playing") << what;
    }
}
