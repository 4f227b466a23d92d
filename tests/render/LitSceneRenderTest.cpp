// Runs under xvfb-run -a -s "-screen 0 540x960x24": draws a lit scene and checks the picture.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/TestContext.h"

namespace {

using engine::Color;
using engine::Vector3;

// Channels are widened to int so that a failing check streams them as numbers; as bytes they would
// print as characters.
struct Rgb {
    int r, g, b;
};

/// A window with a ground, a camera above it and three coloured objects.
class LitScene : public ::testing::Test {
protected:
    // The window has to exist before anything is drawn, so its creation comes first. A skip here
    // returns early with camera and the object pointers still null, which is harmless because
    // GoogleTest does not run the body of a test skipped in SetUp.
    void SetUp() override {
        // The last argument 0 keeps a value already set in the environment, so a caller can still
        // choose another audio driver.
        setenv("ALSOFT_DRIVERS", "null", 0);
        t.context().SetHeadless(false);
        std::string error;
        if (!engine::Window::Create(540, 960, &error)) GTEST_SKIP() << error;
        auto& camGo = t.CreateObject("Camera", {0, 20, 0});
        camGo.SetTag("MainCamera");
        // Pitched 90 degrees, the camera looks straight down: world x and z decide the pixel,
        // while y only decides what covers what.
        camGo.transform().SetEulerAngles({90, 0, 0});
        camera = &camGo.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        camera->backgroundColor = Color(0, 0, 0);
        auto& light = t.CreateObject("Light").AddComponent<engine::Light>();
        light.transform().SetEulerAngles({60, -30, 0});

        Add("Ground", engine::MeshBuilder::Plane(40, 40), {0, 0, 0}, Color(0.25f, 0.75f, 0.3f));
        red = &Add("Red", engine::MeshBuilder::Box({2, 2, 2}), {-2.5f, 1, 3}, Color(0.9f, 0.1f, 0.1f));
        blue = &Add("Blue", engine::MeshBuilder::Sphere(1.2f), {2.5f, 1.2f, 3}, Color(0.1f, 0.2f, 0.95f));
        outlined = &Add("Outlined", engine::MeshBuilder::Sphere(1.0f), {0, 1, -4}, Color(0.95f, 0.9f, 0.2f));
        // The toggle and the width work together: the rim check samples 1.1 from the centre of
        // this sphere of radius 1.0, so the ring has to reach past that point.
        outlined->GetComponent<engine::MeshRenderer>()->material().SetFloat("_OutLineToggle", 1);
        outlined->GetComponent<engine::MeshRenderer>()->material().SetFloat("_OutLineWidth", 0.2f);
        Add("Germ", engine::MeshBuilder::Germ(0.8f), {-3, 1, -1}, Color(0.6f, 0.2f, 0.8f))
            .GetComponent<engine::MeshRenderer>()
            ->material()
            .SetFloat("_OutLineToggle", 1);
    }

    // The returned reference is also the source of the red, blue and outlined pointers, which the
    // tests use later to find positions and renderers. The mesh is handed over to the filter, so
    // each call needs a mesh argument of its own.
    engine::GameObject& Add(const char* name, std::shared_ptr<engine::Mesh> mesh, Vector3 at, Color c) {
        auto& go = t.CreateObject(name, at);
        go.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
        go.AddComponent<engine::MeshRenderer>().material().SetColor("_MainColor", c);
        return go;
    }

    /// Renders a frame and reads it back, top row first.
    void Capture() {
        engine::Renderer* r = engine::Renderer::Get();
        r->RenderFrame();
        // ReadPixels also fills in width and height, which are 0 until then. Later changes to the
        // scene do not show in pixels until Capture runs again.
        pixels = r->ReadPixels(width, height);
    }
    // Looks up the pixel at which a world point appears in the last captured frame. Capture must
    // have run, and the point must project inside the window, because the index is used as
    // computed.
    Rgb At(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        // Screen y counts up from the bottom while the rows are stored top first, hence the flip:
        // with a height of 960, screen y 0 is row 959 and screen y 959 is row 0.
        int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        // Four bytes are stored per pixel, and the fourth is left out of the result.
        const auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    TestContext t;
    engine::Camera* camera = nullptr;
    engine::GameObject* red = nullptr;
    engine::GameObject* blue = nullptr;
    engine::GameObject* outlined = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(LitScene, GroundAndObjectsShowTheirColoursWhereTheyStand) {
    Capture();
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    Rgb ground = At({0, 0, 6});
    EXPECT_GT(ground.g, ground.r + 40);
    EXPECT_GT(ground.g, ground.b + 40);
    // Half the box's height is added to reach its top face: the centre is at y 1 and the box is 2
    // high, so the sampled point is at y 2.
    Rgb r = At(red->transform().position() + Vector3{0, 1, 0});
    EXPECT_GT(r.r, r.g + 80);
    EXPECT_GT(r.r, r.b + 80);
    Rgb b = At(blue->transform().position() + Vector3{0, 1.2f, 0});
    EXPECT_GT(b.b, b.r + 80);
    EXPECT_GT(b.b, b.g + 60);
    // Lit, not flat: a top face under a tilted light is darker than full colour and brighter than ambient
    // only.
    EXPECT_LT(r.r, 250);
    EXPECT_GT(r.r, 100);
    // The outline ring: just outside the body's rim the pixel is dark, not ground green.
    Rgb rim = At(outlined->transform().position() + Vector3{1.1f, 0, 0});
    // The sample lies 0.1 outside the sphere's radius of 1.0. Summing the channels rejects both
    // the green ground and the yellow body with one limit.
    EXPECT_LT(rim.r + rim.g + rim.b, 120) << rim.r << "," << rim.g << "," << rim.b;
}

TEST_F(LitScene, ParticlesDrawOverTheGround) {
    auto& ps = t.CreateObject("Burst", {0, 2, 6}).AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    // With no speed and no shape radius the particles stay at the emitter, so the pixel to sample
    // is known in advance.
    ps.startSpeed = {0, 0};
    ps.startSize = {3, 3};
    ps.startLifetime = {10, 10};
    ps.startColor = Color(1, 0.2f, 1);
    ps.shapeRadius = 0;
    // Capture only renders and advances no time, so the particles have to be emitted explicitly
    // beforehand.
    ps.Emit(20);
    Capture();
    Rgb p = At({0, 2, 6});
    EXPECT_GT(p.r, 200);
    EXPECT_GT(p.b, 150);
}

TEST_F(LitScene, DecalsInOnePlaneDrawInSortingOrderUnderTheSolidScene) {
    // Two ground decals in one plane that write no depth: the later order covers the earlier
    // where they overlap, whatever their distance, and both stay under the red box.
    auto decal = [&](const char* name, Vector3 at, Color c, int order) {
        auto& go = Add(name, engine::MeshBuilder::Plane(6, 6), at, c);
        auto* r = go.GetComponent<engine::MeshRenderer>();
        r->material().shader = engine::ShaderKind::Unlit;
        r->material().renderQueue = 2500;
        r->material().zWrite = false;
        r->sortingOrder = order;
    };
    // The decal with the higher order is created first, so creation order alone would not put it
    // on top. It covers x -4 to 2 and z 1 to 7, the other x -6 to 0 and z -1 to 5.
    decal("Later", {-1, 0.02f, 4}, Color(1, 1, 0), 2);
    decal("Earlier", {-3, 0.02f, 2}, Color(0, 1, 1), 1);
    Capture();
    // This point is inside both decals but clear of the red box, which spans x -3.5 to -1.5 and z
    // 2 to 4. Yellow has no blue and cyan no red, so the two channels tell which decal won.
    Rgb overlap = At({-0.8f, 0.02f, 4.6f});
    EXPECT_GT(overlap.r, 200) << "the later decal is on top";
    EXPECT_LT(overlap.b, 60);
    // At z 0.5 the point is outside the later decal, which starts at z 1, so the earlier one must
    // show here.
    Rgb earlier = At({-1.5f, 0.02f, 0.5f});
    EXPECT_GT(earlier.b, 200);
    Rgb box = At(red->transform().position() + Vector3{0, 1, 0});
    EXPECT_GT(box.r, box.g + 80) << "the decals draw under the box";
}

TEST_F(LitScene, BlobShadowsDarkenTheGroundUnderTheirCastersOnly) {
    // The blue sphere casts; the red box does not. Seen from straight above, the ground just
    // beyond the sphere's rim, away from the light, lies in its shadow.
    blue->GetComponent<engine::MeshRenderer>()->shadowRadius = 1.6f;
    // The direction is read from the light itself, so the sample points follow if SetUp turns the
    // light.
    const Vector3 toLight = -t.context().scene().Find("Light")->transform().forward();
    Vector3 away = Vector3{-toLight.x, 0, -toLight.z}.normalized();
    const Vector3 b = blue->transform().position();
    // At 1.35 from the centre the point is just past the sphere's rim at 1.2, so the camera sees
    // ground there and not the sphere. The open point is 2.4 away on the opposite side and serves
    // as the unshaded reference.
    Vector3 under{b.x + away.x * 1.35f, 0, b.z + away.z * 1.35f};
    Vector3 open{b.x - away.x * 2.4f, 0, b.z - away.z * 2.4f};
    Capture();
    Rgb shade = At(under), lit = At(open);
    EXPECT_LT(shade.g + 30, lit.g) << "no shadow beside the sphere, away from the light";
    const Vector3 r = red->transform().position();
    Rgb besideBox = At({r.x + away.x * 1.35f, 0, r.z + away.z * 1.35f});
    EXPECT_GT(besideBox.g, lit.g - 12) << "the box casts no shadow";
    // Remove the caster's radius: the ground is plain again.
    blue->GetComponent<engine::MeshRenderer>()->shadowRadius = 0;
    Capture();
    EXPECT_GT(At(under).g, lit.g - 12);
}

TEST_F(LitScene, ObjectsOfOneLookShareADrawCallEachWithItsOwnPlaceAndTint) {
    Capture();
    const engine::Renderer::Stats before = engine::Renderer::Get()->stats();
    // A row of floating boxes with one mesh and equal materials (each its own copy), tinted apart, one
    // turned by 45 degrees; outlined, so the outlines share a call too.
    auto mesh = engine::MeshBuilder::Box({0.8f, 0.8f, 0.8f});
    const Rgb tints[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < 6; ++i) {
        auto& go = Add("Row", mesh, {-3.75f + 1.5f * static_cast<float>(i), 1.5f, 6.5f}, Color::white());
        auto* r = go.GetComponent<engine::MeshRenderer>();
        r->material().SetFloat("_OutLineToggle", 1);
        r->material().SetFloat("_OutLineWidth", 0.3f);
        const auto [tr, tg, tb] = tints[i];
        r->tint = Color(tr ? 1.0f : 0.1f, tg ? 1.0f : 0.1f, tb ? 1.0f : 0.1f);
        row.push_back(&go);
    }
    row[2]->transform().SetEulerAngles({0, 45, 0});
    Capture();
    const engine::Renderer::Stats& after = engine::Renderer::Get()->stats();
    EXPECT_EQ(after.drawCalls, before.drawCalls + 2) << "one call for the boxes, one for their outlines";
    EXPECT_EQ(after.meshes, before.meshes + 12);
    for (int i = 0; i < 6; ++i) {
        const Rgb p = At(row[static_cast<std::size_t>(i)]->transform().position() + Vector3{0, 0.4f, 0});
        const int channel[3] = {p.r, p.g, p.b}, on[3] = {tints[i].r, tints[i].g, tints[i].b};
        for (int c = 0; c < 3; ++c) {
            if (on[c])
                EXPECT_GT(channel[c], 110) << "box " << i << " channel " << c;
            else
                EXPECT_LT(channel[c], 70) << "box " << i << " channel " << c;
        }
    }
    // Beside a box's face lies its outline; the turned box's corner reaches as far.
    const Rgb outline = At(row[1]->transform().position() + Vector3{0.5f, 0.4f, 0});
    EXPECT_LT(outline.r + outline.g + outline.b, 120);
    const Rgb corner = At(row[2]->transform().position() + Vector3{0.5f, 0.4f, 0});
    EXPECT_GT(corner.b, 110);
    EXPECT_LT(corner.r, 70);
}

TEST_F(LitScene, TwoF12PressesInOneSecondWriteTwoShots) {
    // Per process: test runs of other checkouts may share the temp folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("loopsnake_f12_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Window::Get()->screenshotDirectory = dir;
    // Both presses are queued before a frame runs, so the two shots fall close together and need
    // different file names to survive.
    for (int i = 0; i < 2; ++i) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&e);
    }
    t.Frames(2);
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        EXPECT_GT(entry.file_size(), 1000u);
        ++shots;
    }
    EXPECT_EQ(shots, 2) << "the second shot replaced the first";
    std::filesystem::remove_all(dir);
}

TEST_F(LitScene, ScreenshotAndRenderTextureHoldTheFrame) {
    Capture();
    auto file = std::filesystem::temp_directory_path() /
                ("loopsnake_render_test_" + std::to_string(getpid()) + ".png");
    std::string error;
    // The picture is decoded again with stb_image, which proves that a readable PNG of the
    // window's size was written, not merely that the call returned true.
    ASSERT_TRUE(engine::Renderer::Get()->SaveScreenshot(file, &error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    stbi_image_free(png);
    std::filesystem::remove(file);
    // A folder that does not exist must give false and an error that names the path.
    EXPECT_FALSE(engine::Renderer::Get()->SaveScreenshot("/no/such/dir/shot.png", &error));
    EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);

    // The test holds its own shared pointer, so the pixels can still be read after the camera lets
    // go of the texture.
    auto target = std::make_shared<engine::RenderTexture>(64, 64);
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture.reset();
    EXPECT_EQ(target->renderCount(), 1);
    int greenish = 0;
    for (std::size_t i = 0; i < target->pixels().size(); i += 4) {
        // Green must beat red by more than 40, which leaves out the red, yellow and purple
        // objects. At least 1366 of the 4096 pixels have to pass.
        if (target->pixels()[i + 1] > target->pixels()[i] + 40) ++greenish;
    }
    EXPECT_GT(greenish, 64 * 64 / 3) << "the ground fills most of the texture";
}

}  // namespace
