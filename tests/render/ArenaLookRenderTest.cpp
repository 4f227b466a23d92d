// The arena's look with the shipped templates, light and camera values, in a window under the X
// server: the head's shadow on the sand, and the grass patch that grows in from a loop's edge and
// fades into the sand at its rim.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/config/ConfigManager.h"
#include "core/startup/GameWiring.h"
#include "elements/ground/CreateGround.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/TestContext.h"

namespace {

using engine::Vector3;

struct Rgb {
    int r, g, b;
};

/// Level 1's arena, the snake's head and the game's light, seen by a camera placed as the game
/// places it (offset, tilt and view size from the game configuration).
class ArenaLook : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
        ConfigManager::GetInstance().Init();
        t.context().SetHeadless(false);
        std::string error;
        if (!engine::Window::Create(540, 960, &error)) GTEST_SKIP() << error;
        ASSERT_NE(t.Spawn("Light"), nullptr);
        engine::GameObject* level = t.Spawn("Levels/1");
        ASSERT_NE(level, nullptr);
        head = t.Spawn("SceneObject/Snake/head");
        ASSERT_NE(head, nullptr);
        head->transform().SetPosition({0, 0.5f, -3});
        engine::GameObject* cam = t.Spawn("Camera");
        ASSERT_NE(cam, nullptr);
        const GameConfig& game = ConfigManager::GetInstance().GetGameConfig();
        cam->transform().SetPosition(head->transform().position() + game.CameraOffset);
        cam->transform().SetEulerAngles(game.CameraRotaion);
        camera = cam->GetComponent<engine::Camera>();
        camera->orthographicSize = game.InitDic;
    }

    void Capture() {
        t.Frames(1);
        engine::Renderer* r = engine::Renderer::Get();
        r->RenderFrame();
        pixels = r->ReadPixels(width, height);
    }
    Rgb At(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        const auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }
    /// How much greener than red a pixel is: sand is about 0, the grass patch far above.
    static int Green(Rgb c) { return c.g - c.r; }

    TestContext t;
    engine::GameObject* head = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

// A strike by the east fence (the arena's edge at x 11): the scorch mark is solid, the same
// colour over the bright sand and the darkened sand at the fence's foot, and the lawn beyond the
// fence looks as it did.
TEST_F(ArenaLook, AScorchMarkByTheFenceIsSolidAndStopsAtIt) {
    head->transform().SetPosition({8, 0.5f, 1});
    const GameConfig& game = ConfigManager::GetInstance().GetGameConfig();
    camera->transform().SetPosition(head->transform().position() + game.CameraOffset);
    const Vector3 sand{9.6f, 0.02f, 2}, foot{10.85f, 0.02f, 2};
    const Vector3 lawn[] = {{12.7f, 0, 0.3f}, {13.3f, 0, 2.2f}, {12.9f, 0, 1.7f}};
    Capture();
    const Rgb sandBefore = At(sand), footBefore = At(foot);
    Rgb lawnBefore[3];
    for (int i = 0; i < 3; ++i) lawnBefore[i] = At(lawn[i]);
    ASSERT_GT(Brightness(sandBefore), Brightness(footBefore) + 20) << "the fence's foot is darker sand";

    CreateGround& ground = CreateGround::CreateGroundTools();
    ground.Restart(22, 22);
    ASSERT_NE(ground.CreateThunder({10.5f, 0, 1}), nullptr);
    Capture();
    const Rgb scorch{0x3B, 0x2D, 0x22};  // Materials/thunder_patch
    for (const Vector3& p : {sand, foot}) {
        const Rgb c = At(p);
        EXPECT_LE(std::abs(c.r - scorch.r) + std::abs(c.g - scorch.g) + std::abs(c.b - scorch.b), 12)
            << "the sand shows through the mark at x " << p.x << ": " << c.r << "," << c.g << "," << c.b;
    }
    for (int i = 0; i < 3; ++i) {
        const Rgb c = At(lawn[i]);
        EXPECT_LE(std::abs(c.r - lawnBefore[i].r) + std::abs(c.g - lawnBefore[i].g) +
                      std::abs(c.b - lawnBefore[i].b),
                  6)
            << "the mark lies on the lawn at x " << lawn[i].x;
    }
}

TEST_F(ArenaLook, TheHeadsShadowIsDarkerThanTheSandBesideIt) {
    Capture();
    ASSERT_EQ(width, 540);
    const Vector3 light = engine::Light::Find()->transform().forward();
    const Vector3 away = Vector3{light.x, 0, light.z}.normalized();
    const Vector3 side{-away.z, 0, away.x};
    const Vector3 foot{head->transform().position().x, 0.01f, head->transform().position().z};
    // Just past the head's rim, away from the light, against as far to the side and toward the
    // light (clear of the head and of its shadow).
    Rgb shade = At(foot + away * 0.62f);
    Rgb sand = At(foot + side * 1.6f - away * 0.6f);
    EXPECT_LT(Brightness(shade) + 60, Brightness(sand))
        << "shadow " << shade.r << "," << shade.g << "," << shade.b << " sand " << sand.r << "," << sand.g
        << "," << sand.b;
    // Still sand under the shadow, not a black hole: the fill and ambient keep the colour.
    EXPECT_GT(shade.r, shade.b);
    EXPECT_GT(Brightness(shade), 200);
}

TEST_F(ArenaLook, AClosedLoopsGrassGrowsInFromTheEdgeAndFadesIntoTheSand) {
    CreateGround& ground = CreateGround::CreateGroundTools();
    ground.Restart(22, 22);
    const float x0 = 1, x1 = 6, z0 = -1, z1 = 4;
    ASSERT_NE(ground.CreateGreen({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}), nullptr);
    const Vector3 middle{(x0 + x1) / 2, 0.02f, (z0 + z1) / 2};
    const Vector3 nearEdge{x0 + 0.4f, 0.02f, middle.z};

    // A few frames in: grass along the edge, sand still in the middle.
    t.Frames(8);
    Capture();
    EXPECT_GT(Green(At(nearEdge)), 60) << "the grass starts at the loop's edge";
    EXPECT_LT(Green(At(middle)), 30) << "the middle is not grown yet";

    t.Frames(40);
    Capture();
    const int inside = Green(At(middle));
    EXPECT_GT(inside, 80) << "grown through";
    // Across the left edge, from the sand outside into the grass: a soft rim is a run of
    // in-between pixels, a hard edge one or two.
    const int row = height - 1 - static_cast<int>(camera->WorldToScreenPoint({x0, 0.02f, middle.z}).y);
    const int from = static_cast<int>(camera->WorldToScreenPoint({x0 - 1.0f, 0.02f, middle.z}).x);
    const int to = static_cast<int>(camera->WorldToScreenPoint({x0 + 1.0f, 0.02f, middle.z}).x);
    const int outside = [&] {
        const auto* p = &pixels[(static_cast<std::size_t>(row) * width + from) * 4];
        return p[1] - p[0];
    }();
    int between = 0;
    for (int x = from; x <= to; ++x) {
        const auto* p = &pixels[(static_cast<std::size_t>(row) * width + x) * 4];
        const int g = p[1] - p[0];
        if (g > outside + (inside - outside) / 6 && g < inside - (inside - outside) / 6) ++between;
    }
    EXPECT_GE(between, 6) << "the patch's edge is hard";
}

}  // namespace
