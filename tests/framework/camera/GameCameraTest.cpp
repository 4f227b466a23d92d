/*
 * Tests GameCamera, which puts an orthographic camera inside a container object, and the
 * CameraController on that camera, which follows a target, zooms, shakes and punches.
 * CameraFixture registers the controller's setup as a service and then builds the camera. Most
 * controller tests call StartFollow, step whole frames and read the transform, because the follow
 * step works per frame. There are two separate shakes: GameCamera::Shake moves the container,
 * while the controller's StartShake acts on the camera's own position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/GameCamera.h"
#include "support/TestContext.h"

namespace {

using engine::Vector3;
using NorkCore::CameraController;
using NorkCore::GameCamera;
using NorkCore::GameCameraConfig;

// The default planes form a valid pair, so only the clipping test has to pass its own. The level
// goes in unchecked, which lets tests hand over values outside the list.
std::shared_ptr<GameCameraConfig> Config(std::vector<float> sizes, int level, float nearPlane = 0.3f,
                                         float farPlane = 1000.0f) {
    auto c = std::make_shared<GameCameraConfig>();
    c->Type = 1;
    c->ZoomSizeList = std::move(sizes);
    c->CurrentLevel = level;
    c->ClippingPlaneNear = nearPlane;
    c->ClippingPlaneFar = farPlane;
    return c;
}

// A target that moves only when a test writes position, so the expected camera place can be worked
// out by hand.
struct Target : NorkCore::IMove {
    Vector3 position;
    float GetCurrentSpeed() override { return 0.0f; }
    Vector3 GetPosition() override { return position; }
};

/// A camera module over a fresh scene, with the controller reading `settings` and `body`.
struct CameraFixture {
    // Members are destroyed in reverse order, so the camera goes before the context whose scene it
    // lives in. Keep t first and camera last.
    TestContext t;
    int body = 0;
    NorkCore::CameraFollowSettings settings;
    std::unique_ptr<GameCamera> camera;

    explicit CameraFixture(std::shared_ptr<GameCameraConfig> config = Config({9.0f}, 0)) {
        settings.InitDic = 9.0f;
        settings.OneDic = 0.5f;
        settings.AddStartCount = 6;
        settings.CameraOffset = {0, 20, -10};
        settings.shakeTime = 0.1f;
        settings.CameraRotaion = {0, 0, 0};
        auto setup = std::make_unique<NorkCore::CameraControllerSetup>();
        setup->settings = settings;
        // The body length is read through the lambda at each call, so a test can change body after
        // the camera is built.
        setup->bodyLength = [this] { return body; };
        // The service must be in place before the GameCamera below is made, since its controller
        // takes its settings from there.
        t.context().SetService(std::move(setup));
        camera = std::make_unique<GameCamera>(nullptr, config);
    }
    CameraController& controller() { return *camera->GetCamera()->GetComponent<CameraController>(); }
};

TEST(GameCameraSetup, ViewLevelIsClampedIntoTheZoomList) {
    // Levels count from 1: level 2 picks the second size, 6. Levels 0 and -3 are raised to 1, and
    // 4 and 99 are lowered to 3, the length of the list.
    struct Case {
        int level;
        float size;
    } cases[] = {{-3, 4.0f}, {0, 4.0f}, {1, 4.0f}, {2, 6.0f}, {3, 8.0f}, {4, 8.0f}, {99, 8.0f}};
    for (const Case& c : cases) {
        CameraFixture f(Config({4.0f, 6.0f, 8.0f}, c.level));
        EXPECT_FLOAT_EQ(f.camera->GetCamera()->orthographicSize, c.size) << "level " << c.level;
    }
}

TEST(GameCameraSetup, FarPlaneMustLieBeyondNear) {
    try {
        // The check sits in the GameCamera constructor, so the exception comes out of building the
        // fixture and FAIL() is reached only if none was thrown.
        CameraFixture f(Config({5.0f}, 1, 0.3f, 0.3f));
        FAIL() << "no error for equal planes";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "camera far clipping plane can not less than near!");
    }
    // The rule is strict: a far plane equal to the near one is refused, and one just 0.01 beyond
    // it is accepted.
    CameraFixture ok(Config({5.0f}, 1, 0.3f, 0.31f));
    EXPECT_FLOAT_EQ(ok.camera->GetCamera()->farClipPlane, 0.31f);
}

TEST(GameCameraSetup, BuildsContainerOrthographicCameraAndActiveController) {
    auto config = Config({7.0f}, 1);
    config->PositionX = 1;
    config->PositionY = 2;
    config->PositionZ = 3;
    CameraFixture f(config);
    engine::Camera* cam = f.camera->GetCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "GameCameraConfigData");
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->transform().parent()->gameObject().name(), "CameraContainer");
    EXPECT_EQ(cam->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(f.camera->GetActiveController(), &f.controller());
    // The ratio is width over height, here of the 540 by 960 screen in the test context.
    EXPECT_FLOAT_EQ(f.camera->GetScreenRatio(), 540.0f / 960.0f);
}

TEST(GameCameraMoves, MoveToAndMoveWorkInsideTheContainer) {
    CameraFixture f;
    f.camera->MoveTo({3, 4, 5});
    EXPECT_EQ(f.camera->GetCamera()->transform().localPosition(), Vector3(3, 4, 5));
    // The change count shows more than the position could: a zero move must not write to the
    // transform at all.
    unsigned before = f.camera->GetCamera()->transform().changeCount();
    f.camera->Move({0, 0});
    EXPECT_EQ(f.camera->GetCamera()->transform().changeCount(), before);
    // Move adds to x and y and keeps z, so (3, 4, 5) becomes (4, 3, 5). SetViewStartPosition below
    // also sets z, to 0.
    f.camera->Move({1, -1});
    EXPECT_EQ(f.camera->GetCamera()->transform().localPosition(), Vector3(4, 3, 5));
    f.camera->SetViewStartPosition({7, 8});
    EXPECT_EQ(f.camera->GetCamera()->transform().localPosition(), Vector3(7, 8, 0));
}

TEST(GameCameraMoves, ScreenAndWorldConversionsAgree) {
    CameraFixture f;
    f.camera->MoveTo({2, 0, -10});
    Vector3 world{3.5f, -1.25f, 0};
    Vector3 screen = f.camera->GetScreenPointFromWorldPosition(world);
    // The screen point's z is the distance in front of the camera: from -10 to the world point at
    // 0 is 10. The way back takes only x and y and lands on the plane z = 0.
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    Vector3 back = f.camera->GetPositionFromScreenPoint({screen.x, screen.y});
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_EQ(back.z, 0.0f);
    // The camera's own position is the middle of the screen.
    Vector3 mid = f.camera->GetScreenPointFromWorldPosition({2, 0, 0});
    EXPECT_NEAR(mid.x, 270.0f, 1e-2f);
    EXPECT_NEAR(mid.y, 480.0f, 1e-2f);
}

TEST(CameraControllerFollow, FollowsTheTargetAtTheOffsetAfterUpdates) {
    CameraFixture f;
    Target target;
    target.position = {5, 0, 7};
    f.camera->StartFollow(&target);
    f.t.Frames(1);
    // Target plus CameraOffset: 5 + 0, 0 + 20 and 7 - 10.
    EXPECT_EQ(f.camera->GetCamera()->transform().position(), Vector3(5, 20, -3));
    EXPECT_FALSE(f.camera->GetIsStartMove());
}

TEST(CameraControllerZoom, TargetSizeGrowsFromAddStartCount) {
    // From AddStartCount (6) on, the size is InitDic plus OneDic for each segment, the sixth
    // included. Body 6 gives 9 + 0.5 * 1 = 9.5 and body 8 gives 9 + 0.5 * 3 = 10.5, while 5 stays
    // at 9.
    struct Case {
        int body;
        float size;
    } cases[] = {{0, 9.0f}, {5, 9.0f}, {6, 9.5f}, {8, 10.5f}};
    for (const Case& c : cases) {
        CameraFixture f;
        f.body = c.body;
        f.controller().SetScale();
        EXPECT_FLOAT_EQ(f.controller().length, c.size) << "body " << c.body;
    }
}

TEST(CameraControllerZoom, RunningTweenIsNotRetargetedAndNextOneStartsAfterIt) {
    CameraFixture f;
    Target target;
    // 9 + 0.5 * (10 - 6 + 1) = 11.5. For body 20 below, the same sum gives 16.5.
    f.body = 10;  // target 11.5, from 9
    f.camera->StartFollow(&target);
    f.t.Frames(1);
    EXPECT_TRUE(f.controller().IsZooming());
    f.body = 20;  // target 16.5 while the first tween runs
    f.t.Frames(12);
    EXPECT_TRUE(f.controller().IsZooming());
    float mid = f.camera->GetCamera()->orthographicSize;
    EXPECT_GT(mid, 9.0f);
    EXPECT_LT(mid, 11.5f);
    // 0.5 s at 60 fps: the first tween ends exactly at its own target.
    f.t.Frames(17);
    EXPECT_FALSE(f.controller().IsZooming());
    EXPECT_FLOAT_EQ(f.camera->GetCamera()->orthographicSize, 11.5f);
    // The controller picks up the new target only in the frame after the first tween has ended.
    // The 40 frames that follow are more than the 30 a half-second tween needs.
    f.t.Frames(1);
    EXPECT_TRUE(f.controller().IsZooming());
    f.t.Frames(40);
    EXPECT_FLOAT_EQ(f.camera->GetCamera()->orthographicSize, 16.5f);
}

TEST(CameraControllerShake, ShakeDuringAShakeNeitherRestartsNorLengthens) {
    CameraFixture f;
    Target target;
    f.camera->StartFollow(&target);
    CameraController& c = f.controller();
    c.StartShake();
    f.t.Frames(2);
    // currentTime runs down from totalTime, so a restart would show as a jump back up. The second
    // StartShake must leave it as it is.
    float left = c.currentTime;
    EXPECT_LT(left, c.totalTime);
    c.StartShake();
    EXPECT_FLOAT_EQ(c.currentTime, left);
    // With shakeTime at 0.1 s, about six frames, ten more frames take the shake past its end.
    f.t.Frames(10);
    EXPECT_FALSE(c.isShake);
    // Once over the camera sits exactly at the offset again.
    f.t.Frames(1);
    EXPECT_EQ(f.camera->GetCamera()->transform().position(), Vector3(0, 20, -10));
}

TEST(CameraControllerPunch, PunchRidesOnTheFollowStepAndSettlesWithoutDrift) {
    CameraFixture f;
    Target target;
    target.position = {2, 0, 3};
    f.camera->StartFollow(&target);
    f.t.Frames(1);
    // Taken after one follow step, so it is the true resting place: (2, 20, -7).
    const Vector3 rest = f.camera->GetCamera()->transform().position();
    CameraController& c = f.controller();
    c.Punch({0, -0.4f, 0}, 0.3f);
    // While it runs the camera is off its follow position by the punch alone, whatever the
    // target does (the follow step rewrites the position every frame; the punch comes after).
    float deepest = 0;
    // 0.3 s is 18 frames at 60 fps, so these 17 stay inside the punch and the two frames after the
    // loop carry it past the end.
    for (int i = 0; i < 17; ++i) {
        // The target moves along x only, so any change in the camera's y comes from the punch
        // alone.
        target.position.x += 0.1f;
        f.t.Frames(1);
        const Vector3 at = f.camera->GetCamera()->transform().position();
        EXPECT_NEAR(at.x, target.position.x, 1e-4f) << "frame " << i;
        deepest = std::min(deepest, at.y - rest.y);
    }
    EXPECT_LT(deepest, -0.15f) << "the punch is too weak to see";
    EXPECT_GT(deepest, -0.41f) << "the punch overshoots its distance";
    f.t.Frames(2);
    EXPECT_EQ(c.PunchOffset(), Vector3::zero());
    // The comparison is exact on purpose: an offset left over or added up during the punch would
    // show here as drift.
    EXPECT_EQ(f.camera->GetCamera()->transform().position(), target.position + Vector3(0, 20, -10));
}

TEST(GameCameraShake, ContainerShakeEndsAtTheOriginAndStopShakeResets) {
    CameraFixture f;
    // The second argument decides how long it lasts: 0.2 is over within the simulated half second,
    // while the 5.0 used below is still running when StopShake is called.
    f.camera->Shake(0.5f, 0.2f, 0.05f);
    EXPECT_TRUE(f.camera->IsShaking());
    f.t.Frames(2);
    EXPECT_NE(f.camera->GetCameraContainer()->position(), Vector3::zero());
    f.t.Simulate(0.5);
    EXPECT_FALSE(f.camera->IsShaking());
    EXPECT_EQ(f.camera->GetCameraContainer()->position(), Vector3::zero());

    f.camera->Shake(0.5f, 5.0f, 0.05f);
    f.t.Frames(1);
    f.camera->StopShake();
    EXPECT_FALSE(f.camera->IsShaking());
    EXPECT_EQ(f.camera->GetCameraContainer()->position(), Vector3::zero());
}

TEST(GameCameraControllers, AddEnableAndRemoveKeepOneActive) {
    CameraFixture f;
    CameraController& first = f.controller();
    // first stays valid to the end because the sole controller is neither doubled nor removed,
    // only switched off and on again. The later checks on it rely on that.
    f.camera->AddCameraController<CameraController>(true);  // already there: nothing
    EXPECT_EQ(f.camera->GetCamera()->gameObject().GetComponents<CameraController>().size(), 1u);
    f.camera->RemoveCameraController<CameraController>();  // the only one stays
    EXPECT_EQ(f.camera->GetActiveController(), &first);
    f.camera->DisableAllCameraController();
    EXPECT_FALSE(first.enabled());
    f.camera->EnableCameraController<CameraController>(true);
    EXPECT_TRUE(first.enabled());
}

}  // namespace
