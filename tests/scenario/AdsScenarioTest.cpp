// The program as it is run: the ad settings file in the data dir, and the dump's ads section
// after level 1 is played with loops (monster deaths vibrate through the facade).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "support/LoopScript.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"

TEST(AdsScenario, ABrokenSettingsFileStopsTheRunNamingFileAndLine) {
    testsupport::TempDir dir;
    dir.File("player_data", testsupport::kTutorialDone);
    dir.File("ads.json", "{\n  \"fillRate\": 1,\n  \"skipRate\": \"often\"\n}\n");
    auto r = testsupport::RunGame("--headless --seconds 1 --data-dir " + dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(dir.path() + "/ads.json:3: skipRate must be a number from 0 to 1, not 'often'"),
              std::string::npos)
        << r.err;
    // One newline in the whole of stderr means the error is a single terminated line, with no
    // further log output around it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(AdsScenario, PlayedLoopsVibrateAndTheDumpShowsTheChannelsPlacements) {
    struct Case {
        const char* channel;
        const char* provider;
        std::size_t placements;
    };
    const Case cases[] = {{"m4399", "Ads4399", 6}, {"google", "AdsVanta", 1}};
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string script = dir.File("loop.txt", testsupport::LoopScript());
        auto r = testsupport::RunGame(
            std::string("--headless --seed 3 --level 1 --seconds 20 --no-debug --dump - ") + "--channel " +
                c.channel + " --script " + script,
            testsupport::ReturningPlayer());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto ads = nlohmann::json::parse(r.out)["ads"];
        EXPECT_EQ(ads["provider"], c.provider);
        EXPECT_EQ(ads["placements"].size(), c.placements) << ads.dump();
        for (const auto& [id, p] : ads["placements"].items())
            EXPECT_TRUE(p["ready"]) << c.channel << " " << id;
        EXPECT_GT(ads["vibration"]["requests"], 0) << c.channel << ": monster deaths vibrate";
        EXPECT_EQ(ads["vibration"]["rumbles"], 0) << "no controller";
    }
}
