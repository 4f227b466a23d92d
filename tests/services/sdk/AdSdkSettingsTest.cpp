// The ad settings file and its command-line overrides: what a broken file says (file and line)
// and that it changes nothing, what a good one sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "CommandLine.h"
#include "services/sdk/AdSdkSettings.h"
#include "support/ProcessRunner.h"

TEST(AdSdkSettings, ABrokenFileNamesFileAndLineAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\n  \"fillRate\": 0.5,\n  \"skipRate\": 2\n}",
         "ads.json:3: skipRate must be a number from 0 to 1, not '2'"},
        {"{\n  \"fillrate\": 0.5\n}", "ads.json:2: unknown setting 'fillrate'"},
        {"{\n\n  \"neverCallBack\": \"yes\"\n}",
         "ads.json:3: neverCallBack must be true or false, not 'yes'"},
        {"{\n  \"repeatCallBack\": 1\n}", "ads.json:2: repeatCallBack must be true or false, not '1'"},
        {"{\n  \"videoLength\": [5]\n}", "ads.json:2: videoLength must be a number, a string or true/false"},
        {"{\n  \"loadLatency\": 1,\n", "ads.json:3:"},
        {"[1]", "ads.json:1: the ad settings must be one JSON object"},
    };
    for (const Case& c : cases) {
        AdSdkSettings s;
        const auto error = s.LoadText(c.text, "ads.json");
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(s.fillRate, 1.0) << "nothing of a broken file is taken";
        EXPECT_EQ(s.loadLatency, AdSdkSettings{}.loadLatency);
    }
}

TEST(AdSdkSettings, AGoodFileSetsEveryKeyAndAMissingOneKeepsTheDefaults) {
    testsupport::TempDir dir;
    AdSdkSettings s;
    EXPECT_FALSE(s.LoadFile(std::filesystem::path(dir.path()) / AdSdkSettings::kFileName));
    dir.File("ads.json", R"({"fillRate": 0.25, "failureRate": 0.5, "skipRate": 1, "loadLatency": 0,
        "callbackDelay": 2.5, "videoLength": 30, "init4399Result": "false", "neverCallBack": true,
        "repeatCallBack": true})");
    ASSERT_FALSE(s.LoadFile(std::filesystem::path(dir.path()) / AdSdkSettings::kFileName));
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.failureRate, 0.5);
    EXPECT_EQ(s.skipRate, 1.0);
    EXPECT_EQ(s.loadLatency, 0.0);
    EXPECT_EQ(s.callbackDelay, 2.5);
    EXPECT_EQ(s.videoLength, 30.0);
    EXPECT_EQ(s.init4399Result, "false");
    EXPECT_TRUE(s.neverCallBack);
    EXPECT_TRUE(s.repeatCallBack);
}

TEST(AdSdkSettings, TheCommandLineTakesEverySettingAndRefusesABadValue) {
    const char* good[] = {"loopsnake", "--ad-fill-rate", "0",    "--ad-never-call-back",
                          "true",      "--ad-4399-init", "false"};
    auto parsed = loopsnake::ParseCommandLine(7, good);
    ASSERT_TRUE(std::holds_alternative<loopsnake::GameOptions>(parsed));
    const auto& o = std::get<loopsnake::GameOptions>(parsed);
    ASSERT_EQ(o.adSettings.size(), 3u);
    // The flag is turned into the key used in the file, while the value stays text.
    EXPECT_EQ(o.adSettings[0], (std::pair<std::string, std::string>("fillRate", "0")));

    // Zero lies below the lower limit of 0.1, so parsing yields an exit code and a text instead of
    // options.
    const char* bad[] = {"loopsnake", "--ad-video-length", "0"};
    auto refused = loopsnake::ParseCommandLine(3, bad);
    ASSERT_TRUE(std::holds_alternative<loopsnake::CommandLineExit>(refused));
    const auto& exit = std::get<loopsnake::CommandLineExit>(refused);
    EXPECT_EQ(exit.code, 2);
    EXPECT_EQ(exit.text,
              "loopsnake: --ad-video-length: videoLength must be a number from 0.1 to 600, not '0'");
}
