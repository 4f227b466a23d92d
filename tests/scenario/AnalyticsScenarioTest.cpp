// The game binary's analytics log across two runs on one data directory: the session calls of
// startup, a minimise and restore (the script's pause and resume) and the quit, the first login
// and then a login, the level start, and a broken key setting stopping the run at startup.
#include <gtest/gtest.h>

#include "support/AnalyticsLog.h"
#include "support/Checked.h"
#include "support/ProcessRunner.h"

namespace {

// Flattens the log into one name per record, in log order. A record whose call is "event" is
// listed under its event name, and other records under the call itself, so session calls and
// events can be compared in a single list.
std::vector<std::string> Calls(const std::string& dataDir) {
    std::vector<std::string> out;
    for (const auto& r : testsupport::AnalyticsRecords(dataDir)) {
        const std::string call = r.value("call", "");
        out.push_back(call == "event" ? r.value("name", "") : call);
    }
    return out;
}

}  // namespace

TEST(AnalyticsScenario, TwoRunsLogTheirSessionsLoginsAndLevelStart) {
    testsupport::TempDir dir;
    const std::string script = dir.File("s.txt", "1 pause\n1.5 resume\n2 quit\n");
    const std::string common =
        "--headless --seed 4 --no-debug --data-dir " + dir.path() + " --script " + script;
    auto first = testsupport::RunGame(common + " --channel google");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Calls(dir.path()),
              (std::vector<std::string>{"start", "account", "第一次登录", "end", "start", "end"}));
    const auto records = testsupport::AnalyticsRecords(dir.path());
    EXPECT_EQ(testsupport::First(records, "analytics records").value("time", ""), "2026-01-01 12:00:00")
        << "the simulated clock";
    EXPECT_EQ(records[2]["params"].value("渠道", ""), "Google");
    EXPECT_EQ(records[3].value("time", ""), "2026-01-01 12:00:01");

    auto second = testsupport::RunGame("--headless --seed 4 --no-debug --frames 240 --level 1 --data-dir " +
                                       dir.path());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto calls = Calls(dir.path());
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 6, calls.end()),
              (std::vector<std::string>{"start", "account", "登录", "进入关卡", "end"}));
    const auto login = testsupport::AnalyticsRecords(dir.path(), "event")[1];
    EXPECT_EQ(login["params"]["设备ID"], records[2]["params"]["设备ID"]) << "one device id for both runs";
}

TEST(AnalyticsScenario, ABrokenKeyOverrideIsAWarningAndABrokenShippedKeyStopsTheRun) {
    testsupport::TempDir dir;
    dir.File("analytics_settings.json", "{\"appKey\": \"lower\"}");
    auto run = testsupport::RunGame("--headless --frames 2 --data-dir " + dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testsupport::AnalyticsEventNames(dir.path()), (std::vector<std::string>{"第一次登录"}));

    testsupport::TempDir assets;
    // Works on a copy of the assets so that the shipped key file can be damaged without touching
    // the source tree. The "/." at the end copies the folder's contents into the existing
    // temporary directory rather than nesting an assets folder in it.
    std::system(
        ("cp -r '" + std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets/.' '" + assets.path() + "'").c_str());
    assets.File("SDK/AnalyticsSdk.json", "{\n  \"appKey\": \"0123\"\n}\n");
    auto broken = testsupport::RunGame("--headless --frames 2 --assets-dir " + assets.path());
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("SDK/AnalyticsSdk.json:2: \"appKey\" must be 32 upper-case hexadecimal digits"),
              std::string::npos)
        << broken.err;
    // The key is looked for together with its closing quote, as it stands in the file, so a
    // message that echoes the line is caught.
    EXPECT_EQ(broken.err.find("0123\""), std::string::npos) << "the key is not quoted";
}
