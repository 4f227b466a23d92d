/*
 * Plays level 1 headless with a fixed seed, pushes the scripted joystick at 18 s and compares the
 * snake's head before and after in three dumps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/ProcessRunner.h"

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
