#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Window.h"
#include "support/TestContext.h"

namespace testsupport {

/// Asks the window for a picture of the coming frame in `file`, runs `frames` frames for it and
/// returns the window's error ("" once written). With LOOPSNAKE_KEEP_SHOTS naming a folder, the
/// picture is copied there as well, to be looked at.
inline std::string TakeWindowShot(TestContext& t, const std::string& file, int frames = 2) {
    std::string shotError = "not taken";
    engine::Window::Get()->RequestScreenshot(file, [&](const std::string& e) { shotError = e; });
    t.Frames(frames);
    if (const char* keep = std::getenv("LOOPSNAKE_KEEP_SHOTS"); keep && shotError.empty())
        std::filesystem::copy_file(file, std::filesystem::path(keep) / std::filesystem::path(file).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return shotError;
}

}  // namespace testsupport
