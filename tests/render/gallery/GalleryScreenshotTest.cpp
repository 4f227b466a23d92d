// The widget gallery in the real game, in a window under the X server
// (xvfb-run -a -s "-screen 0 540x960x24"): its texts and widgets must be on the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Picture.h"
#include "support/ProcessRunner.h"

namespace {

using testsupport::Picture;

struct Box {
    int x0, y0, x1, y1;
};

/// Pixels in `box` within `tolerance` of colour "#RRGGBB" in every channel.
int CountNear(const Picture& pic, Box box, unsigned rgb, int tolerance = 40) {
    const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const unsigned char* p = pic.At(x, y);
            if (std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
                std::abs(p[2] - want[2]) <= tolerance) {
                ++n;
            }
        }
    }
    return n;
}

int Bright(const Picture& pic, Box box) {
    return CountNear(pic, box, 0xFFFFFF, 60);
}

}  // namespace

TEST(GalleryScreenshot, TextsTheChineseToastAndEveryWidgetAreDrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    const std::string shot = dir.path() + "/g.png";
    auto r = testsupport::RunGame("--ui-gallery --seconds 2 --no-debug --screenshot " + shot + " --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dump = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << r.out;
    const auto& visible = dump["ui"]["visiblePanels"];
    bool galleryShown = false;
    for (const auto& id : visible) galleryShown = galleryShown || id == 22;
    ASSERT_TRUE(galleryShown) << "--ui-gallery must open panel 22 (UIGallery::ShowGallery); visible: "
                              << visible;

    Picture pic(shot);
    ASSERT_TRUE(pic.loaded()) << "no PNG written";
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    // The gallery's background covers the screen: not blank, not the arena.
    EXPECT_GT(CountNear(pic, {0, 900, 540, 960}, 0x1E2A38, 12), 20000);
    // Title glyphs in the top row.
    EXPECT_GT(Bright(pic, {100, 25, 440, 75}), 150) << "title text";
    // The newest toast (the Chinese one) rises to 75 px below the centre: dark box, white glyphs.
    const Box toast{170, 540, 370, 572};
    EXPECT_GT(Bright(pic, toast), 250) << "glyphs of the Chinese toast";
    EXPECT_GT(CountNear(pic, toast, 0x10141C, 20), 1000) << "the toast's box";
    // Widgets, each by its colour where the template puts it.
    EXPECT_GT(CountNear(pic, {130, 140, 170, 220}, 0x4CC9F0), 400) << "fill image";
    EXPECT_GT(CountNear(pic, {60, 305, 200, 325}, 0xE9C46A), 1000) << "slider fill";
    EXPECT_GT(CountNear(pic, {405, 155, 455, 205}, 0x2A9D8F), 1500) << "toggle check mark";
    EXPECT_GT(CountNear(pic, {350, 370, 395, 400}, 0x2A9D8F), 600) << "switch toggle, on";
    EXPECT_GT(CountNear(pic, {40, 420, 500, 480}, 0x3A86FF), 8000) << "snapping list items";
    EXPECT_GT(CountNear(pic, {70, 615, 250, 665}, 0xF4A261), 6000) << "buttons";
    EXPECT_GT(CountNear(pic, {245, 775, 295, 825}, 0xE0E0E0, 30), 1500) << "joystick thumb";
}
