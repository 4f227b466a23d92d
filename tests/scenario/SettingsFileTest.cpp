// The settings file as the program meets it at start: none, or a broken one beside a good profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ProcessRunner.h"

namespace {

// Returns the whole file as text; a file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SettingsFile, MissingOrBrokenGivesTheDefaultsAndLeavesTheProfileAlone) {
    // No file, JSON cut off before its closing brace, and valid JSON that is an array rather than
    // an object. The nullptr case has to come first: its pass fills profileWithout, which the
    // later passes compare with.
    const char* settings[] = {nullptr, "{\"textScale\": 150,", "[1, 2]"};
    std::string profileWithout;  // the profile as a start without a settings file leaves it
    for (const char* text : settings) {
        SCOPED_TRACE(text ? text : "(none)");
        testsupport::TempDir dir;
        const std::string profile = R"({"Coin":42,"isNewPlay":false})";
        dir.File("player_data", profile);
        if (text) dir.File("settings.json", text);
        auto r = testsupport::RunGame("--headless --seed 1 --no-debug --seconds 0.5 --data-dir " +
                                      dir.path() + " --dump -");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json out = nlohmann::json::parse(r.out);
        // The 150 in the cut-off text is not salvaged: textScale is still 100.
        EXPECT_EQ(out["settings"], (nlohmann::json{{"colorBlindPalette", false}, {"textScale", 100}}));
        EXPECT_EQ(out["profile"]["Coin"], 42);
        const std::string after = Read(dir.path() + "/player_data");
        EXPECT_EQ(nlohmann::json::parse(after)["Coin"], 42);
        if (!text) profileWithout = after;
        EXPECT_EQ(after, profileWithout) << "the settings file's trouble does not touch the profile";
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/settings.json"))
            << "nothing written, or kept aside";
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            // The kept copy's name goes on after this prefix, so only the prefix is compared;
            // rfind with position 0 matches at the start of the name alone.
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
                ++kept;
                EXPECT_EQ(Read(e.path().string()), text);
            }
        }
        // One copy for a broken file, none when there was no file to keep.
        EXPECT_EQ(kept, text ? 1 : 0);
    }
}

// Numbers as the data folder's files may hold them: read wide (no wrap-around into an allowed
// value), a whole number written with a fraction part taken, a real fraction refused with the
// key's warning.
TEST(SettingsFile, NumbersAreReadWholeOrRefusedWithTheirKey) {
    const struct {
        const char* file;
        const char* text;
        const char* section;  // of the dump
        const char* key;
        int expected;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"settings.json", R"({"textScale": 4294967421})", "settings", "textScale", 100,
         "\"textScale\" is 4294967421"},
        {"settings.json", R"({"textScale": 125})", "settings", "textScale", 125, nullptr},
        {"player_data", R"({"Coin": 1000.0, "isNewPlay": false})", "profile", "Coin", 1000, nullptr},
        {"player_data", R"({"Coin": 1e3, "isNewPlay": false})", "profile", "Coin", 1000, nullptr},
        {"player_data", R"({"Coin": 1000.5, "isNewPlay": false})", "profile", "Coin", 0,
         "key \"Coin\": expected an integer"},
        {"player_data", R"({"Coin": 1e30, "isNewPlay": false})", "profile", "Coin", 2147483647,
         "key \"Coin\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::TempDir dir;
        dir.File(c.file, c.text);
        auto r = testsupport::RunGame("--headless --seed 1 --no-debug --frames 2 --data-dir " + dir.path() +
                                      " --dump -");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json out = nlohmann::json::parse(r.out);
        EXPECT_EQ(out[c.section][c.key], c.expected);
        if (c.warning) {
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err.find(c.key), std::string::npos) << r.err;
        }
    }
}
