/*
 * Checks how screenshot files are named: a name counts as taken once its file exists or a request
 * for it is waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/ProcessRunner.h"

TEST(WindowScreenshots, AShotNeverTakesTheNameOfAnEarlierOneOnDiskOrWaiting) {
    testsupport::TempDir dir;
    engine::Window window;  // no SDL window: only the naming is exercised
    window.screenshotDirectory = dir.path();
    // One fixed time for every call, so only the number at the end can tell the names apart.
    const auto now = std::chrono::system_clock::now();
    const std::filesystem::path first = window.NextScreenshotFile(now);
    EXPECT_EQ(first.parent_path(), std::filesystem::path(dir.path()));
    EXPECT_EQ(first.filename().string().rfind("screenshot-", 0), 0u);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(window.NextScreenshotFile(now), first) << "nothing is taken yet";

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next call.
    std::ofstream(first) << "png";
    const std::filesystem::path second = window.NextScreenshotFile(now);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    window.RequestScreenshot(second);  // waiting for the next frame, not on disk yet
    EXPECT_EQ(window.NextScreenshotFile(now).stem().string(), first.stem().string() + "-3");
}
