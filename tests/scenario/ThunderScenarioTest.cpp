#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/EarlyThunderAssets.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace fs = std::filesystem;

// Level 1 of the shipped assets with its first warning brought forward to 2 s of play: the headless
// game warns at the head, strikes, paints the burn patch and waits again.
TEST(ThunderScenario, TheLevelWarnsStrikesAndWaitsAgain) {
    testsupport::TempDir dir;
    const fs::path assets = testsupport::EarlyThunderAssets(dir.path());
    ASSERT_FALSE(assets.empty()) << "level 1 carries its own thunder";

    std::string lines;
    for (int i = 0; i < 40; ++i) lines += std::to_string(1.5 + i * 0.2) + " dump\n";
    std::string script = dir.File("dumps.txt", lines);
    // The ChuanShanJia channel: the 4399 wrapper writes its placement list at error level.
    auto r = testsupport::RunGame(
        "--headless --seconds 9.5 --seed 3 --level 1 --no-debug --channel taptap --dump - --assets-dir " +
            assets.string() + " --script " + script,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    std::vector<int> phases;
    int patchesAtWarning = -1, patchesAfterStrike = -1;
    for (const auto& d : j["dumps"]) {
        ASSERT_TRUE(d.contains("thunder")) << "the level's thunder reports itself";
        int phase = d["thunder"]["phase"];
        if (phases.empty() || phases.back() != phase) {
            phases.push_back(phase);
            if (phase == 1 && patchesAtWarning < 0) patchesAtWarning = d["stage"]["patches"];
            if (phase == 2 && patchesAfterStrike < 0) patchesAfterStrike = d["stage"]["patches"];
        }
    }
    ASSERT_GE(phases.size(), 4u) << j["thunder"].dump();
    EXPECT_EQ(std::vector<int>(phases.begin(), phases.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_GT(patchesAfterStrike, patchesAtWarning) << "the strike paints the burn patch";
    EXPECT_TRUE(j.contains("props"));
    EXPECT_EQ(j["log"]["errorCount"], 0) << j["log"].dump();
}
