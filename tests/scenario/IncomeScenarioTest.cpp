// Energy and daily income as the game runs them, through the real binary on a reproducible
// clock (a seeded headless run starts the local clock at 2026-01-01 12:00:00): the time closed is
// counted at start, the running period credits in the app, and a tap collects the income.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

TEST(IncomeScenario, TimeClosedIsCountedAndTheAppCreditsAndCollectsWhileItRuns) {
    TempDir dir;
    dir.File("player_data", R"({"Vigor": 50, "vigorLastTime": "2026-01-01 11:30:00",
                               "dailymoneyLastTime": "2026-01-01 11:00:00", "isNewPlay": false,
                               "UIGetCoinsLastAdsTime": "2026-01-01 11:59:00"})");
    const std::string script =
        dir.File("s.txt", "1 dump start\n2 click StartGame/UIGetCoins\n3 dump collected\n");
    auto r = RunGame("--headless --seed 1 --no-debug --seconds 182 --data-dir " + dir.path() + " --script " +
                     script + " --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out.substr(0, 300);
    ASSERT_EQ(j["dumps"].size(), 2u);

    // Thirty minutes closed at 50: five points, the sixth period 150 s in; an hour of income.
    const auto& start = j["dumps"][0];
    EXPECT_EQ(start["profile"]["Vigor"], 55);
    EXPECT_EQ(start["profile"]["vigorLastTime"], "2026-01-01 11:57:30") << "credited up to whole periods";
    EXPECT_EQ(start["vigor"]["countdown"], "02:59 +1");
    EXPECT_EQ(start["income"]["coinsNum"], 360);
    EXPECT_EQ(start["income"]["timeLeft"], "22:59");

    const auto& collected = j["dumps"][1];
    EXPECT_EQ(collected["profile"]["Coin"], 360);
    EXPECT_EQ(collected["income"]["coinsNum"], 0);
    EXPECT_FALSE(collected["income"]["offerOpen"]) << "an income video a minute ago: collected at once";

    // At 12:03:00 the period ended in the app: the point and its time were saved together.
    EXPECT_EQ(j["vigor"]["shown"], "56");
    std::ifstream in(dir.path() + "/player_data");
    auto disk = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(disk["Vigor"], 56);
    EXPECT_EQ(disk["vigorLastTime"], "2026-01-01 12:03:00");
    EXPECT_EQ(disk["Coin"], 360);
}
