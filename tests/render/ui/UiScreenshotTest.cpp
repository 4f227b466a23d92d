#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kW = 540;
constexpr int kH = 960;

/// A real window with an OpenGL 3.3 core context (under Xvfb in CI).
class UiScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("ui", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH,
                                  SDL_WINDOW_OPENGL);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        gl = SDL_GL_CreateContext(window);
        if (!gl) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        SDL_GL_MakeCurrent(window, gl);
    }
    void TearDown() override {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    /// Clears, draws the UI and reads the frame back (rows bottom-up, like screen positions).
    std::vector<unsigned char> Draw(UiRenderer& renderer, UiSystem& ui) {
        glViewport(0, 0, kW, kH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Render(ui.BuildFrame(), ui.screenSize());
        std::vector<unsigned char> px(static_cast<std::size_t>(kW * kH * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        SDL_GL_SwapWindow(window);
        return px;
    }
    static const unsigned char* At(const std::vector<unsigned char>& px, int x, int y) {
        return &px[static_cast<std::size_t>((y * kW + x) * 4)];
    }
    /// Pixels in the screen rect brighter than `level` in all channels.
    static int Bright(const std::vector<unsigned char>& px, const engine::ui::Rect& r, int level = 180) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const unsigned char* p = At(px, x, y);
                if (p[0] > level && p[1] > level && p[2] > level) ++n;
            }
        }
        return n;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
};

TEST_F(UiScreenshot, DrawsImagesFillsAndChineseAndLatinText) {
    Context ctx;
    ctx.SetHeadless(false);
    UiSystem& ui = ctx.Service<UiSystem>();
    ui.SetScreenSize({kW, kH});
    GameObject& canvasGo = ctx.scene().CreateGameObject("Canvas", std::make_unique<RectTransform>(), nullptr);
    canvasGo.AddComponent<Canvas>();
    canvasGo.AddComponent<CanvasScaler>();
    canvasGo.AddComponent<GraphicRaycaster>();
    auto make = [&](const char* name, Vector2 pos, Vector2 size) -> GameObject& {
        GameObject& go =
            ctx.scene().CreateGameObject(name, std::make_unique<RectTransform>(), &canvasGo.transform());
        auto* rt = AsRect(go.transform());
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    };
    Image& box = make("Box", {0, 600}, {400, 200}).AddComponent<Image>();
    box.SetColor(Color::red());
    Image& ring = make("Ring", {0, 200}, {300, 300}).AddComponent<Image>();
    ring.SetColor(Color::green());
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillAmount(0.25f);
    Text& chinese = make("Title", {0, -200}, {1000, 200}).AddComponent<Text>();
    chinese.SetText("开始游戏");
    chinese.SetFontSize(120);
    chinese.SetAlignment(TextAnchor::MiddleCenter);
    Text& latin = make("Play", {0, -600}, {1000, 200}).AddComponent<Text>();
    latin.SetText("Level 12");
    latin.SetFontSize(100);
    latin.SetAlignment(TextAnchor::MiddleCenter);

    GlyphSet glyphs;
    glyphs.AddText("开始游");  // "戏" is left out: the renderer must add it on first sight
    engine::Resources::SetRoot(std::filesystem::path(LOOPSNAKE_TEST_SOURCE_DIR) / "assets");
    UiRenderer renderer;
    ASSERT_TRUE(renderer.Init(glyphs));

    std::vector<unsigned char> first = Draw(renderer, ui);
    EXPECT_EQ(renderer.pendingGlyphs(), 1u);
    std::vector<unsigned char> px = Draw(renderer, ui);
    EXPECT_EQ(renderer.pendingGlyphs(), 0u);
    EXPECT_TRUE(renderer.glyphs().Contains(U'戏'));
    if (const char* out = std::getenv("LOOPSNAKE_UI_SCREENSHOT")) {
        stbi_flip_vertically_on_write(1);
        stbi_write_png(out, kW, kH, 4, px.data(), kW * 4);
    }

    // The red box: 200 × 100 pixels centred at (270, 780).
    const unsigned char* red = At(px, 270, 780);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 40);
    // A quarter of the ring, clockwise from the bottom: the lower-left quarter is green.
    EXPECT_GT(At(px, 270 - 40, 580 - 40)[1], 200);
    EXPECT_LT(At(px, 270 + 40, 580 + 40)[1], 40);
    // Background stays black outside every widget.
    EXPECT_LT(At(px, 20, 20)[0] + At(px, 20, 20)[1] + At(px, 20, 20)[2], 10);

    // Glyphs are drawn where the texts are: many lit pixels, but far from a filled box.
    engine::ui::Rect title = chinese.rectTransform()->ScreenRect();
    int lit = Bright(px, title);
    int area = static_cast<int>(title.width * title.height);
    EXPECT_GT(lit, 1500) << "no Chinese glyphs drawn";
    EXPECT_LT(lit, area / 2);
    // The last character appears only after the atlas was rebuilt.
    engine::ui::Rect lastChar{270 + 60, title.y, 60, title.height};
    EXPECT_GT(Bright(px, lastChar), Bright(first, lastChar) + 200);
    EXPECT_GT(Bright(px, latin.rectTransform()->ScreenRect()), 800) << "no Latin glyphs drawn";

    renderer.Shutdown();
}

// A sprite name comes from data: one that is absolute or climbs out of the assets folder is
// refused by the resolver and its picture never drawn, though the file exists.
TEST_F(UiScreenshot, SpritesOutsideTheAssetsAreNotDrawn) {
    const std::filesystem::path outside =
        std::filesystem::temp_directory_path() / ("ls-sprite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outside);
    std::vector<unsigned char> pixels(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    ASSERT_NE(stbi_write_png((outside / "red.png").c_str(), 4, 4, 4, pixels.data(), 16), 0);

    Context ctx;
    ctx.SetHeadless(false);
    engine::Resources::SetRoot(std::filesystem::path(LOOPSNAKE_TEST_SOURCE_DIR) / "assets");
    UiSystem& ui = ctx.Service<UiSystem>();
    ui.SetScreenSize({kW, kH});
    GameObject& canvasGo = ctx.scene().CreateGameObject("Canvas", std::make_unique<RectTransform>(), nullptr);
    canvasGo.AddComponent<Canvas>();
    canvasGo.AddComponent<CanvasScaler>();
    std::string up;
    for (int i = 0; i < 20; ++i) up += "../";
    const std::string names[] = {(outside / "red.png").string(),
                                 up + (outside / "red").relative_path().string()};
    for (int i = 0; i < 2; ++i) {
        GameObject& go =
            ctx.scene().CreateGameObject("Sprite", std::make_unique<RectTransform>(), &canvasGo.transform());
        AsRect(go.transform())->SetAnchoredPosition({0, i == 0 ? 400.0f : -400.0f});
        AsRect(go.transform())->SetSizeDelta({200, 200});
        go.AddComponent<Image>().SetSprite(names[i]);
    }
    UiRenderer renderer;
    ASSERT_TRUE(renderer.Init(GlyphSet{}));
    std::vector<unsigned char> px = Draw(renderer, ui);
    for (int y : {480 + 200, 480 - 200}) {
        const unsigned char* p = At(px, 270, y);
        EXPECT_FALSE(p[0] > 200 && p[1] < 60 && p[2] < 60)
            << "the picture outside the assets was drawn at y " << y;
    }
    renderer.Shutdown();
    std::filesystem::remove_all(outside);
}

}  // namespace

// A sliced sprite keeps its edges at their own size however large it is drawn: the button's
// dark lip stays a few pixels high on a tall panel, where a stretched draw smears it upwards,
// and its rounded corners stay round rather than turning into long ellipses.
TEST_F(UiScreenshot, SlicedSpritesKeepTheirEdgesAtAnySize) {
    Context ctx;
    ctx.SetHeadless(false);
    UiSystem& ui = ctx.Service<UiSystem>();
    ui.SetScreenSize({kW, kH});
    GameObject& canvasGo = ctx.scene().CreateGameObject("Canvas", std::make_unique<RectTransform>(), nullptr);
    canvasGo.AddComponent<Canvas>();
    canvasGo.AddComponent<CanvasScaler>();
    auto panel = [&](const char* name, float x, bool sliced) -> Image& {
        GameObject& go =
            ctx.scene().CreateGameObject(name, std::make_unique<RectTransform>(), &canvasGo.transform());
        auto* rt = AsRect(go.transform());
        rt->SetAnchoredPosition({x, 0});
        rt->SetSizeDelta({400, 1000});  // 200 x 500 pixels, centred at y 480
        Image& image = go.AddComponent<Image>();
        image.SetSprite("UI/Sprites/button");
        if (sliced) {
            image.SetType(Image::Type::Sliced);
            image.SetSpriteBorder(40);
        }
        return image;
    };
    panel("Stretched", -250, false);
    panel("Sliced", 250, true);
    engine::Resources::SetRoot(std::filesystem::path(LOOPSNAKE_TEST_SOURCE_DIR) / "assets");
    UiRenderer renderer;
    ASSERT_TRUE(renderer.Init(GlyphSet{}));
    Draw(renderer, ui);  // the first frame loads the sprite
    std::vector<unsigned char> px = Draw(renderer, ui);

    // Rows bottom-up: the panels run from y 230 to 730; 12 pixels above their bottom edge the
    // stretched lip is still showing, the sliced one is already the white face.
    const int stretchedX = 270 - 125, slicedX = 270 + 125, row = 230 + 12;
    EXPECT_LT(At(px, stretchedX, row)[0], 200) << "the stretched lip";
    EXPECT_GT(At(px, slicedX, row)[0], 220) << "the sliced face";
    // 20 pixels in from the left edge and 6 above the top of the lip's corner: inside the
    // rounded corner of the sliced panel, outside the stretched one's long curve.
    EXPECT_GT(At(px, slicedX - 100 + 12, 730 - 20)[0], 200) << "the sliced corner";
    EXPECT_LT(At(px, stretchedX - 100 + 12, 730 - 20)[0], 120) << "the stretched corner";
    renderer.Shutdown();
}
