/*
 * Plays a scripted loop on level 1 and reads three states of the snake from the run's JSON output:
 * grown at 3.25 s, folding at 4.8 s and the end at 7.5 s. The body length found in the first state
 * is what the last must return to, so no length is fixed here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/LoopScript.h"
#include "support/ProcessRunner.h"

TEST(LoopScenario, ASteeredLoopFoldsTheSnakeRegrowsItAndPaintsOnePatch) {
    testsupport::TempDir dir;
    std::string script = dir.File("loop.txt", testsupport::LoopScript("3.25 dump grown\n4.8 dump folding\n"));
    auto r = testsupport::RunGame(
        "--headless --seconds 7.5 --seed 3 --level 1 --no-debug --dump - --script " + script,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    const auto& grown = j["dumps"][0]["snake"];
    const auto& folding = j["dumps"][1]["snake"];
    const auto& end = j["snake"];
    ASSERT_TRUE(grown["created"].get<bool>());
    const int length = grown["currentBodyLength"];
    // The chain counts one more than the body length, before the fold and after the regrowth
    // alike.
    EXPECT_EQ(grown["chainLength"], length + 1);
    EXPECT_TRUE(folding["isFolding"].get<bool>()) << folding.dump();
    EXPECT_EQ(j["dumps"][1]["stage"]["patches"], 1);
    // Regrown to the same length, moving again, with the one patch still on the ground.
    EXPECT_FALSE(end["isFolding"].get<bool>());
    EXPECT_TRUE(end["isMoving"].get<bool>());
    EXPECT_EQ(end["currentBodyLength"], length);
    EXPECT_EQ(end["chainLength"], length + 1);
    EXPECT_EQ(end["cacheCount"], 0);
    EXPECT_EQ(j["stage"]["patches"], 1);
    EXPECT_EQ(j["play"]["state"], "playing");
}
