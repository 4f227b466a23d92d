#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "support/ProcessRunner.h"
#include "tables/LevelCount.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// The program name is inserted before the pointers are collected, since inserting moves the
// strings and would leave earlier pointers dangling. The arguments are taken by value, so the
// strings behind the pointers live until the parser has returned.
std::variant<loopsnake::GameOptions, loopsnake::CommandLineExit> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "loopsnake");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return loopsnake::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Even a newline at the end fails this check: the parser's text carries none, whereas the stderr
// of a real run does end with one.
bool OneLine(const std::string& text) {
    return text.find('\n') == std::string::npos;
}

// The shipped levels' range as --level states it, and the first number past it.
const std::string kLevels = "from 1 to " + std::to_string(Tables::kLevelCount);
const std::string kLastLevel = std::to_string(Tables::kLevelCount);
const std::string kPastLastLevel = std::to_string(Tables::kLevelCount + 1);

}  // namespace

// Each number is refused outside its range with one line that names the option and says, in
// words, what it takes.
TEST(CommandLine, RefusesNumbersOutsideTheirRange) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--seconds", "nan"}, "from 0 to 1000000"},
        {{"--seconds", "inf"}, "from 0 to 1000000"},
        {{"--seconds", "2e17"}, "from 0 to 1000000"},
        {{"--seconds", "-1"}, "from 0 to 1000000"},
        {{"--seconds", "0x10"}, "from 0 to 1000000"},
        {{"--frames", "99999999999999999999"}, "from 0 to 60000000"},
        {{"--frames", "1.5"}, "from 0 to 60000000"},
        {{"--seed", "-1"}, "from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--seed", "1e3"}, "from 0 to 18446744073709551615"},
        {{"--level", "0"}, kLevels},
        {{"--level", kPastLastLevel}, kLevels},
        {{"--level", "99999999999"}, kLevels},
        {{"--size", "99999x99999"}, "from 64 to 16384"},
        {{"--size", "540x63"}, "from 64 to 16384"},
        {{"--size", "540"}, "is not WxH"},
        {{"--size", "540x960x2"}, "is not WxH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        auto parsed = Parse(c.args);
        ASSERT_TRUE(std::holds_alternative<loopsnake::CommandLineExit>(parsed));
        const auto& exit = std::get<loopsnake::CommandLineExit>(parsed);
        EXPECT_EQ(exit.code, 2);
        EXPECT_TRUE(OneLine(exit.text)) << exit.text;
        EXPECT_NE(exit.text.find(c.args[0] + ": '" + c.args[1] + "'"), std::string::npos) << exit.text;
        EXPECT_NE(exit.text.find(c.says), std::string::npos) << exit.text;
    }
}

TEST(CommandLine, TakesEveryNumberAtTheEndsOfItsRange) {
    auto parsed = Parse({"--seconds", "1000000", "--seed", "18446744073709551615", "--size", "64x16384",
                         "--level", kLastLevel});
    ASSERT_TRUE(std::holds_alternative<loopsnake::GameOptions>(parsed))
        << std::get<loopsnake::CommandLineExit>(parsed).text;
    const auto& o = std::get<loopsnake::GameOptions>(parsed);
    EXPECT_EQ(*o.seconds, 1e6);
    EXPECT_EQ(*o.seed, 18446744073709551615u);
    EXPECT_EQ(o.width, 64);
    EXPECT_EQ(o.height, 16384);
    EXPECT_EQ(*o.level, Tables::kLevelCount);
    auto frames = Parse({"--frames", "0"});
    ASSERT_TRUE(std::holds_alternative<loopsnake::GameOptions>(frames));
    EXPECT_EQ(*std::get<loopsnake::GameOptions>(frames).frames, 0);
}

TEST(CommandLine, ADataDirThatIsAFileIsRefused) {
    TempDir dir;
    const std::string file = dir.File("profile.txt", "not a folder");
    auto parsed = Parse({"--data-dir", file});
    ASSERT_TRUE(std::holds_alternative<loopsnake::CommandLineExit>(parsed));
    const auto& exit = std::get<loopsnake::CommandLineExit>(parsed);
    EXPECT_EQ(exit.code, 2);
    EXPECT_NE(exit.text.find(file + "' is a file"), std::string::npos) << exit.text;
    // A folder that does not exist yet is accepted at this stage; only a path that is already
    // something else is refused.
    EXPECT_TRUE(std::holds_alternative<loopsnake::GameOptions>(Parse({"--data-dir", dir.path() + "/new"})));
}

// A level past the shipped ones stops the run before anything starts.
TEST(CommandLine, ALevelPastTheShippedOnesStopsBeforeTheRunStarts) {
    auto r = RunGame("--headless --level " + kPastLastLevel + " --dump -");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << "no frame ran, so nothing is dumped";
    EXPECT_EQ(r.err, "loopsnake: --level: '" + kPastLastLevel + "' is not a level number " + kLevels + "\n");
    EXPECT_EQ(RunGame("--headless --level " + kLastLevel + " --seconds 0.1").exitCode, 0);
}

// With logging off the player still learns, once, that the run keeps no progress.
TEST(CommandLine, ADataDirThatCannotBeWrittenIsOneWarningAndTheGameRuns) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so creating the data folder below it
    // fails whatever permissions the user has.
    const std::string blocker = dir.File("blocker", "a file");
    auto r = RunGame("--headless --no-debug --seconds 0.5 --dump - --data-dir " + blocker + "/data");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A quiet run shows warnings only: the folder's once, then what could not be kept because of it.
    std::istringstream lines(r.err);
    // Each line of stderr has to be a warning, but only the ones about the folder are counted.
    // Other warnings may follow from it, so the total number of lines is left open.
    int folderWarnings = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find("[warning]"), std::string::npos) << line;
        if (line.find("the data directory cannot be made") != std::string::npos) ++folderWarnings;
    }
    EXPECT_EQ(folderWarnings, 1) << r.err;
    EXPECT_NE(r.err.find("without saving"), std::string::npos) << r.err;
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
    // turns into an ordinary test failure.
    auto dump = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_FALSE(dump["profile"]["run"]["savingOff"].get<std::string>().empty());
}

// Where the run's output can never go, or a data dir named empty, is refused before anything
// runs: one line naming the option, exit code 2.
TEST(CommandLine, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    TempDir dir;
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--dump " + dir.path(), "--dump: '" + dir.path() + "' is a folder, not a file"},
        {"--dump " + dir.path() + "/no/such/d.json",
         "--dump: '" + dir.path() + "/no/such/d.json': the folder"},
        {"--data-dir ''", "--data-dir: '' is not a folder name"},
    };
    for (const auto& c : cases) {
        // A run that were not refused would take minutes.
        auto r = RunGame("--headless --frames 6000000 " + c.args, {}, 60);
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("loopsnake: " + c.says, 0), 0u) << r.err;
        EXPECT_TRUE(OneLine(r.err.substr(0, r.err.size() - 1))) << r.err;
    }
}

// Bytes that are not UTF-8 in the profile (and so in its warning), in a dump label and in the
// dump's own file name are written replaced; the dump is still whole JSON.
TEST(CommandLine, DumpsTextThatIsNotUtf8Replaced) {
    TempDir dir;
    const std::string script = dir.File("s.txt",
                                        "0.2 dump lab\xff"
                                        "el\n");
    const std::string file = dir.path() + "/d\xfe.json";
    for (const std::string& target : {std::string("-"), file}) {
        SCOPED_TRACE(target);
        auto r = RunGame("--headless --frames 30 --script " + script + " --dump '" + target + "'",
                         "{\"language\": \"Chi\xffnese\", \"isNewPlay\": false}");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string text = r.out;
        if (target != "-") {
            std::ifstream in(target, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        auto dump = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(dump.is_object()) << text.substr(0, 300);
        ASSERT_EQ(dump["dumps"].size(), 1u);
        EXPECT_EQ(dump["dumps"][0]["label"],
                  "lab\xEF\xBF\xBD"
                  "el");
        EXPECT_EQ(dump["profile"]["language"], "Chinese") << "the unknown language is not taken";
    }
}

// Saves that start failing while the game runs (a read-only data folder; here the temporary
// file's name is taken by a folder, which refuses the write even to root): the coins collected
// stay in play, the dump says why nothing is kept and the start screen shows its notice. A data
// folder that saves shows none.
TEST(CommandLine, FailingSavesAreShownOnTheStartScreenAndInTheDump) {
    for (bool saves : {false, true}) {
        SCOPED_TRACE(saves ? "saving" : "not saving");
        TempDir dir;
        const std::string profile = R"({"dailymoneyLastTime": "2026-01-01 11:00:00", "isNewPlay": false,
                                        "UIGetCoinsLastAdsTime": "2026-01-01 11:59:00"})";
        dir.File("player_data", profile);
        if (!saves) std::filesystem::create_directory(dir.path() + "/player_data.tmp");
        const std::string script = dir.File("s.txt", "1 click StartGame/UIGetCoins\n");
        auto r = RunGame("--headless --seed 1 --no-debug --seconds 2 --dump - --script " + script +
                         " --data-dir " + dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto dump = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(dump.is_object()) << r.out.substr(0, 200);
        EXPECT_EQ(dump["profile"]["Coin"], 360);
        const std::string why = dump["profile"]["run"]["savingOff"];
        EXPECT_EQ(dump["start"]["savingNotice"], !saves);
        if (saves) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find("player_data: the profile cannot be saved (Is a directory)"),
                      std::string::npos)
                << why;
            std::ifstream in(dir.path() + "/player_data");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), profile) << "the file is kept";
        }
    }
}
