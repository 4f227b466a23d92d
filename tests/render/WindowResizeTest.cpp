// The window resized under a window manager (a private X server with openbox): the interface
// follows the new size, and a click where the Play button is drawn presses it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/Picture.h"
#include "support/ProcessRunner.h"

namespace {

/// Waits (polling) until `file` holds something; false after `seconds`.
bool WaitForFile(const std::string& file, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(file);
        std::string text;
        if (in >> text && !text.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    in >> text;
    return text;
}

/// An X server of its own with openbox managing it; DISPLAY points at it while the object lives.
class ManagedDisplay {
public:
    explicit ManagedDisplay(const testsupport::TempDir& dir) : _dir(dir.path()) {
        if (std::system("command -v Xvfb >/dev/null && command -v openbox >/dev/null") != 0) return;
        std::system(("(Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>'" + _dir +
                     "/display' >/dev/null 2>&1 & echo $! >'" + _dir + "/xvfb.pid')")
                        .c_str());
        if (!WaitForFile(_dir + "/display", 10)) return;
        _display = ":" + ReadFile(_dir + "/display");
        if (const char* old = std::getenv("DISPLAY")) _oldDisplay = old;
        ::setenv("DISPLAY", _display.c_str(), 1);
        std::system(("(openbox --sm-disable --startup 'touch " + _dir + "/wm' >/dev/null 2>&1 & echo $! >'" +
                     _dir + "/wm.pid')")
                        .c_str());
        _ready = WaitForFile(_dir + "/wm.pid", 5) && WaitForReady(_dir + "/wm", 10);
    }
    ~ManagedDisplay() {
        for (const char* pid : {"/wm.pid", "/xvfb.pid"}) {
            const std::string text = ReadFile(_dir + pid);
            if (!text.empty()) ::kill(std::stoi(text), SIGTERM);
        }
        if (_oldDisplay.empty()) {
            ::unsetenv("DISPLAY");
        } else {
            ::setenv("DISPLAY", _oldDisplay.c_str(), 1);
        }
    }
    bool ready() const { return _ready; }

private:
    static bool WaitForReady(const std::string& file, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (::access(file.c_str(), F_OK) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string _dir;
    std::string _display;
    std::string _oldDisplay;
    bool _ready = false;
};

bool PlayGreen(const unsigned char* p) {
    // The Play button's own #4CAF50 (UI images are not lit); other greens of the screen differ.
    auto near = [](unsigned char v, int want) { return v > want - 10 && v < want + 10; };
    return near(p[0], 0x4C) && near(p[1], 0xAF) && near(p[2], 0x50);
}

}  // namespace

TEST(WindowResize, UnderAWindowManagerTheInterfaceFollowsAndAClickOnThePlayButtonPressesIt) {
    testsupport::TempDir dir;
    ManagedDisplay display(dir);
    ASSERT_TRUE(display.ready()) << "no X server with openbox (install-deps installs both)";
    const std::string profile = R"({"isNewPlay": false, "language": "English"})";
    const std::string shot = dir.path() + "/after.png";
    const std::string resize = "1.0 window 720x1000\n";

    dir.File("player_data", profile);
    const std::string look = dir.File("look.txt", resize + "2.5 screenshot " + shot + "\n");
    auto r = testsupport::RunGame("--seconds 3 --no-debug --data-dir " + dir.path() + " --script " + look);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded());
    ASSERT_EQ(pic.width, 720);
    ASSERT_EQ(pic.height, 1000);

    // Where Play is drawn: the centre of its green pixels.
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (PlayGreen(pic.At(x, y))) sx += x, sy += y, ++n;
    ASSERT_GT(n, 10000) << "no Play button drawn";
    const long cx = sx / n, cy = sy / n;
    EXPECT_NEAR(cx, pic.width / 2, 4) << "the interface is not centred in the new window";
    EXPECT_GT(cy, pic.height / 2) << "Play sits in the lower half";

    testsupport::TempDir second;
    second.File("player_data", profile);
    const std::string press = second.File(
        "press.txt", resize + "2.5 pointer down " + std::to_string(cx) + " " + std::to_string(cy) +
                         "\n2.6 pointer up " + std::to_string(cx) + " " + std::to_string(cy) + "\n");
    r = testsupport::RunGame("--seconds 4 --no-debug --dump - --data-dir " + second.path() + " --script " +
                             press);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_NE(dump["play"]["state"], "idle") << "the click at the drawn Play did not start a level";
    EXPECT_EQ(dump["play"]["currentLevelId"], 1);
}
