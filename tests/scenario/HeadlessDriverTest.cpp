/*
 * Tests scripted runs without a display, from the whole program down to the script parser. The
 * driver tests start the game, read the JSON it dumps to stdout and compare frame counts, clocks
 * and complete dumps, which works because a run advances in fixed steps of 1/60 s. The parser and
 * loader tests call the functions directly; these return either a script or an error text, so each
 * test checks the alternative it holds before reading it. Errors are expected to name their
 * source, and the line as well when a script line is at fault.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Script.h"
#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// Parses without exceptions and reports bad output as a failure that does not stop the test, so
// the caller still receives a discarded value. The message holds at most 400 characters of stdout,
// to keep a large dump out of the test log.
nlohmann::json DumpOf(const testsupport::ProcessResult& r) {
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "stdout is not JSON: " << r.out.substr(0, 400) << "\nstderr: " << r.err;
    return j;
}

}  // namespace

TEST(HeadlessDriver, TwoSecondsAreExactly120Frames) {
    // The gallery starts no level, so nothing pauses game time.
    auto r = RunGame("--headless --seconds 2 --ui-gallery --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = DumpOf(r);
    // 2 s at 60 frames per second is 120 frames, and both clocks must agree with that because
    // nothing holds game time here.
    EXPECT_EQ(j["frame"], 120);
    EXPECT_DOUBLE_EQ(j["gameTime"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(j["time"].get<double>(), 2.0);
    // Entering a level holds game time at 0 while the fade mask closes; real time goes on.
    auto level = DumpOf(RunGame("--headless --seconds 2 --level 1 --dump -", testsupport::kTutorialDone));
    EXPECT_DOUBLE_EQ(level["time"].get<double>(), 2.0);
    // Only an upper bound is checked, so the length of the fade can change without breaking the
    // test.
    EXPECT_LT(level["gameTime"].get<double>(), 2.0);
    EXPECT_EQ(level["play"]["state"], "playing");
    EXPECT_TRUE(j["scene"]["roots"].is_array());
    EXPECT_TRUE(j["log"].contains("errors"));
}

TEST(HeadlessDriver, SameSeedAndScriptGiveIdenticalDumps) {
    TempDir dir;
    std::string script = dir.File("s.txt",
                                  "# steer a little, then look\n"
                                  "0.1 joystick 0.5 -0.25\n"
                                  "0.5 dump early\n"
                                  "0.8 release\n"
                                  "1.0 key space\n");
    std::string args = "--headless --seconds 1.5 --seed 42 --script " + script + " --dump -";
    auto a = RunGame(args);
    auto b = RunGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // The outputs are compared as raw text, so a difference in key order or number formatting
    // fails as well as one in game state.
    EXPECT_EQ(a.out, b.out);
    auto j = DumpOf(a);
    ASSERT_EQ(j["dumps"].size(), 1u);
    EXPECT_EQ(j["dumps"][0]["label"], "early");
    // The dump is due at 0.5 s, and 0.5 × 60 is frame 30.
    EXPECT_EQ(j["dumps"][0]["frame"], 30);
}

TEST(HeadlessDriver, ScriptQuitEndsTheRunEarly) {
    TempDir dir;
    auto r = RunGame("--headless --seconds 5 --dump - --script " + dir.File("q.txt", "0.5 quit\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The quit at 0.5 s ends the run on frame 30, where the full 5 s would have reached 300.
    EXPECT_EQ(DumpOf(r)["frame"], 30);
}

TEST(HeadlessDriver, BadInputIsOneLineAndNonZero) {
    TempDir dir;
    struct Case {
        std::string args;
        std::string mustMention;
    } cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --script " + dir.path() + "/missing.txt", "missing.txt"},
        {"--headless --script " + dir.File("bad.txt", "0 release\nsoon quit\n"), "bad.txt:2"},
        {"--headless --script " + dir.File("unk.txt", "0 release\n\n1 fly away\n"), "unk.txt:3"},
        {"--headless --script " + dir.File("arg.txt", "0 joystick 2 0\n"), "arg.txt:1"},
        {"--headless --script /dev/zero", "/dev/zero"},
        {"--headless --size 12", "--size"},
        {"--headless --channel elsewhere", "--channel"},
        {"--headless --seconds 1 --frames 10", "--frames"},
    };
    for (const auto& c : cases) {
        auto r = RunGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        // A process killed by a signal is conventionally reported as 128 plus the signal number,
        // so a lower code means that the program chose to exit.
        EXPECT_LT(r.exitCode, 128) << "crashed: " << c.args;
        EXPECT_NE(r.err.find(c.mustMention), std::string::npos) << c.args << " -> " << r.err;
        // Cuts the newlines at the end so that any newline left separates two lines. If stderr is
        // empty, the search gives npos, adding 1 wraps it to 0, and the result is an empty string.
        std::string trimmed = r.err.substr(0, r.err.find_last_not_of('\n') + 1);
        EXPECT_EQ(trimmed.find('\n'), std::string::npos) << "more than one line: " << r.err;
    }
}

TEST(ScriptParser, AcceptsCommentsBlankLinesAndSortsByTime) {
    auto parsed =
        loopsnake::ParseScript("# header\n\n2 quit\r\n0.5 joystick -1 1  # full tilt\n0.5 dump a\n", "x");
    ASSERT_TRUE(std::holds_alternative<loopsnake::Script>(parsed));
    const auto& s = std::get<loopsnake::Script>(parsed);
    ASSERT_EQ(s.actions.size(), 3u);
    EXPECT_EQ(s.actions[0].action, "joystick");
    EXPECT_EQ(s.actions[0].line, 4);
    EXPECT_EQ(s.actions[1].action, "dump");
    EXPECT_EQ(s.actions[2].action, "quit");
}

TEST(ScriptParser, RejectsMalformedLinesWithTheirNumber) {
    // The prefix is 7 characters long, so the line exceeds the limit by 7 bytes although its form
    // is otherwise valid.
    const std::string longLine = "1 dump " + std::string(loopsnake::kMaxScriptLineBytes, 'x');
    const std::string bad[] = {"-1 quit",
                               "1",
                               "1 click panel",
                               "1 joystick 0",
                               "1 quit now",
                               "x release",
                               "1 key NoSuchKey",
                               "1 joystick 0x1p-1 0",
                               "1 joystick nan 0",
                               "0x1p1 quit",
                               "inf quit",
                               "1 touch 0.5",
                               "1 touch 1.2 0.5",
                               "1 touch 0.5 -0.1",
                               "1 untouch 0",
                               longLine,
                               "1 pointer drag 1 2",
                               "1 pointer down x 2",
                               "1 pointer up 1",
                               "1 button",
                               "1 button z"};
    for (const std::string& line : bad) {
        auto parsed = loopsnake::ParseScript("0 release\n" + line + "\n", "s.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name and line.
        EXPECT_EQ(std::get<std::string>(parsed).rfind("s.txt:2:", 0), 0u) << std::get<std::string>(parsed);
    }
}

TEST(ScriptParser, SkipsALeadingByteOrderMark) {
    auto parsed = loopsnake::ParseScript(
        "\xEF\xBB\xBF"
        "0.5 key esc\n1 quit\n",
        "bom.txt");
    // The streamed error text is evaluated only if the check fails, which is when the variant does
    // hold a string; on success std::get would throw.
    ASSERT_TRUE(std::holds_alternative<loopsnake::Script>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<loopsnake::Script>(parsed).actions.size(), 2u);
}

// Only a regular file of bounded size is read: a device or a FIFO would never end (or block for
// ever), and a huge file would exhaust memory.
TEST(ScriptLoader, RefusesWhatIsNotASmallRegularFile) {
    TempDir dir;
    const std::string fifo = dir.path() + "/fifo";
    // Nothing ever opens this FIFO for writing, so a loader that simply opened it for reading
    // would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir.path() + "/big.txt";
    // Grows the small file to one byte over the limit without writing megabytes of data. Its first
    // line is still a valid script, so size is the only ground for refusing it.
    std::filesystem::resize_file(dir.File("big.txt", "0 quit\n"), loopsnake::kMaxScriptBytes + 1);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {"/dev/zero", "regular file"},
        {fifo, "regular file"},
        {dir.path(), "regular file"},
        {big, "larger than 4 MiB"},
        {dir.path() + "/missing.txt", "cannot read"},
    };
    for (const auto& c : cases) {
        auto loaded = loopsnake::LoadScript(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.path;
        const std::string& error = std::get<std::string>(loaded);
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The counterpart to the refusals: a small regular file in the same folder loads.
    auto ok = loopsnake::LoadScript(dir.File("ok.txt", "0 quit\n"));
    EXPECT_TRUE(std::holds_alternative<loopsnake::Script>(ok));
}
