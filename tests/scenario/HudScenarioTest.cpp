// The in-game HUD driven by scripted clicks: the pause dialog freezes the level and gives time
// back at exactly scale 1, and Go Home leaves the level with the dialog closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// Scans the dump's list of shown panels for the id. The dump is const, so operator[] cannot add a
// missing key: ui.visiblePanels has to be there already.
bool Visible(const nlohmann::json& dump, int id) {
    const auto& panels = dump["ui"]["visiblePanels"];
    return std::find(panels.begin(), panels.end(), id) != panels.end();
}

constexpr int kHud = 30, kPause = 31;

}  // namespace

TEST(Hud, PauseResumeAndGoHome) {
    TempDir dir;
    dir.File("player_data", "{\"isNewPlay\": false}");
    // Each dump after the first comes 0.2 or 0.3 s after the click it checks, and the last, at 3.3
    // s, falls before the run ends at 3.5.
    const std::string script =
        "2 dump\n"
        "2.1 click PlayGame/GmaePausBtn\n2.3 dump\n"
        "2.5 click LevelPausPanel/Image/ResumeBtn\n2.7 dump\n"
        "2.8 click PlayGame/GmaePausBtn\n3 click LevelPausPanel/Image/GoHomeBtn\n3.3 dump\n";
    auto r = RunGame("--headless --level 1 --seconds 3.5 --seed 1 --no-debug --data-dir " + dir.path() +
                     " --script " + dir.File("s.txt", script) + " --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out.substr(0, 300);
    const auto& d = j["dumps"];
    // The script's four dump lines give d[0] to d[3] in time order; the check is fatal because the
    // indexing below needs all four.
    ASSERT_EQ(d.size(), 4u);

    EXPECT_EQ(d[0]["play"]["state"], "playing");
    EXPECT_TRUE(Visible(d[0], kHud));
    EXPECT_FALSE(Visible(d[0], kPause));

    EXPECT_EQ(d[1]["play"]["state"], "paused");
    EXPECT_EQ(d[1]["timeScale"], 0.0);
    EXPECT_TRUE(Visible(d[1], kPause));

    EXPECT_EQ(d[2]["play"]["state"], "playing");
    EXPECT_EQ(d[2]["timeScale"], 1.0);
    EXPECT_FALSE(Visible(d[2], kPause));

    EXPECT_EQ(d[3]["play"]["state"], "idle");
    // The second pause is left by Go Home, not Resume, so this path too has to bring the scale
    // back to 1.
    EXPECT_EQ(d[3]["timeScale"], 1.0);
    EXPECT_FALSE(Visible(d[3], kPause));
    EXPECT_FALSE(Visible(d[3], kHud));
}
