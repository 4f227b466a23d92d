#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "snake/PlayerController.h"
#include "snake/SnakeArena.h"

using engine::Vector2;
using engine::Vector3;

// Toward a fence within reach of the 0.5-radius, 0.6-long cast only the stick's part along the
// fence is obeyed: the head turns along it the way the stick leans.
TEST(SnakeSteering, FenceWithinTheCastObeysOnlyTheStickAlongIt) {
    struct Case {
        float headZ;
        Vector2 input;
        Vector3 expected;
    } cases[] = {
        {9.0f, {0, 1}, Vector3::right()},      // the north fence's face is 0.8 ahead: unchanged
        {9.0f, {-0.2f, 1}, Vector3::right()},  // nearly straight into it: unchanged
        {9.0f, {1, 1}, {1, 0, 0}},             // diagonally toward it: along it, the way it goes
        {9.0f, {-1, 1}, {-1, 0, 0}},           // leaning back: along it the other way
        {9.0f, {0, -1}, {0, 0, -1}},           // away from it
        {7.5f, {0, 1}, {0, 0, 1}},             // 2.3 ahead: out of reach
        {9.3f, {0, -1}, {0, 0, -1}},           // touching the fence: turning away is allowed
    };
    for (const Case& c : cases) {
        SnakeArena arena(0);
        Snake& snake = arena.CreatedSnake({0, 0, c.headZ}, 3);  // heading +x along the fence
        snake.HandleFaceDirection(c.input);
        Vector3 t = snake.TargetRotation();
        EXPECT_LT(Vector3::Distance(t, c.expected), 1e-3f) << "head z " << c.headZ << " input " << c.input.x
                                                           << "," << c.input.y << ": " << t.x << "," << t.z;
    }
}

namespace {

/// A head run from (x, 8.6) into the north fence until it slides along it (heading +x).
Snake& SlidingOnTheNorthFence(SnakeArena& arena, float x = 0) {
    Snake& snake = arena.CreatedSnake({x, 0, 8.6f});
    snake.StartMove();
    int steps = arena.StepUntil([&] { return snake.TargetRotation().x > 0.99f; }, 100);
    EXPECT_GE(steps, 0) << "the head never slid";
    arena.Steps(5);
    EXPECT_GT(arena.head().Position().z, 9.8f - 0.5f - 0.05f) << "the head touches the fence";
    return snake;
}

}  // namespace

TEST(SnakeSteering, StickAwayFromTheFenceTakesASlidingHeadOffIt) {
    SnakeArena arena(0);
    Snake& snake = SlidingOnTheNorthFence(arena);
    // The stick is read every frame, between physics steps that keep raising the slide.
    int steps = arena.StepUntil(
        [&] {
            snake.HandleFaceDirection({0, -1});
            return arena.head().Position().z < 9.8f - 0.5f - 1.0f;
        },
        50);
    EXPECT_GE(steps, 0) << "the head stays on the fence at z " << arena.head().Position().z;
    EXPECT_LT(arena.head().transform().forward().z, -0.5f);
}

// The part of the stick that points into a fence the head slides on is refused, its part along
// the fence is obeyed; a stick straight into it changes nothing.
TEST(SnakeSteering, StickIntoATouchedFenceIsObeyedOnlyAlongIt) {
    struct Case {
        Vector2 input;
        std::optional<Vector3> expected;  // none: the target stays
    } cases[] = {
        {{0, 1}, std::nullopt},                  // straight into it
        {{0.2f, 1}, std::nullopt},               // nearly straight into it
        {{1, 1}, Vector3{1, 0, 0}},              // diagonally into it: on along it
        {{-1, 1}, Vector3{-1, 0, 0}},            // up-left: back along it
        {{-1, 0.002f}, Vector3{-1, 0, 0.002f}},  // along it, back the other way (contact noise tolerated)
        {{0, -1}, Vector3{0, 0, -1}},            // away
        {{0.5f, -1}, Vector3{0.5f, 0, -1}},      // diagonally away
    };
    for (const Case& c : cases) {
        SnakeArena arena(0);
        Snake& snake = SlidingOnTheNorthFence(arena, -4);
        Vector3 expected = c.expected.value_or(snake.TargetRotation());
        snake.HandleFaceDirection(c.input);
        Vector3 t = snake.TargetRotation();
        EXPECT_LT(Vector3::Distance(t, expected), 1e-3f)
            << "input " << c.input.x << "," << c.input.y << ": " << t.x << "," << t.z;
    }
}

// The slide runs to the side of the heading at every contact step; a stick leaning back along the
// fence still turns the head round when the game reads it only every second step (a slow frame).
TEST(SnakeSteering, StickLeaningBackAlongTheFenceTurnsTheSlidingHeadRound) {
    SnakeArena arena(0);
    Snake& snake = SlidingOnTheNorthFence(arena, -2);
    const float x = arena.head().Position().x;
    for (int frame = 0; frame < 30; ++frame) {
        snake.HandleFaceDirection({-1, 1});
        arena.Steps(2);
    }
    EXPECT_LT(arena.head().transform().forward().x, -0.9f);
    EXPECT_LT(arena.head().Position().x, x - 3.0f) << "the head does not run back along the fence";
    EXPECT_GT(arena.head().Position().z, 9.8f - 0.5f - 0.3f) << "the head leaves the fence";
}

TEST(SnakeSteering, FoldingRefusesTurns) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    snake.Fold();
    ASSERT_TRUE(snake.IsFolding);
    snake.FaceTo({1, 0});
    EXPECT_EQ(snake.TargetRotation(), Vector3::forward());
}

TEST(SnakeSteering, TurnsAtTheRateOfSpeedOverRadius) {
    SnakeArena arena(0);
    Snake& snake = arena.CreatedSnake();
    EXPECT_NEAR(snake.GetTurnSpeed(), 6 * 0.9948376f / 1.6f, 1e-5f);
    snake.StartMove();
    snake.FaceTo({1, 0});
    arena.Steps(1);
    // One step blends 0.02 x turn rate of the way from +z toward +x.
    float factor = 0.02f * snake.GetTurnSpeed();
    engine::Quaternion expected = engine::Quaternion::Lerp(
        engine::Quaternion::identity(), engine::Quaternion::LookRotation(Vector3::right()), factor);
    EXPECT_NEAR(engine::Quaternion::Angle(arena.head().transform().rotation(), expected), 0, 0.05f);
    arena.Steps(60);
    EXPECT_GT(arena.head().transform().forward().x, 0.99f);
}

TEST(SnakeWallSliding, SlidesToTheSideOfTheHeadingAlongTheFence) {
    struct Case {
        Vector3 heading;
        float slideX;  // sign of the slide along the north fence
    } cases[] = {
        {Vector3(0.6f, 0, 0.8f), 1},
        {Vector3(-0.6f, 0, 0.8f), -1},
        {Vector3(0, 0, 1), 1},  // head-on: a zero cross product counts as positive
    };
    for (const Case& c : cases) {
        SnakeArena arena(0);
        Snake& snake = arena.CreatedSnake({0, 0, 8.6f});
        arena.head().transform().SetForward(c.heading);
        snake.FaceTo({c.heading.x, c.heading.z});
        snake.StartMove();
        int steps = arena.StepUntil([&] { return std::abs(snake.TargetRotation().z) < 1e-3f; }, 100);
        ASSERT_GE(steps, 0) << "no slide for heading x " << c.heading.x;
        EXPECT_NEAR(snake.TargetRotation().x, c.slideX, 1e-3f) << "heading x " << c.heading.x;
        float deepest = 0;
        for (int i = 0; i < 40; ++i) {
            arena.Steps(1);
            deepest = std::max(deepest, arena.head().Position().z + 0.5f - 9.8f);
        }
        EXPECT_LT(deepest, 0.05f) << "the head sinks into the fence";
        EXPECT_GT(arena.head().Position().x * c.slideX, 1.0f) << "the head runs along the fence";
    }
}

TEST(SnakeWallSliding, HeadDrivenIntoACornerGetsOut) {
    SnakeArena arena(0);
    Snake& snake = arena.CreatedSnake({8.6f, 0, 8.6f});
    arena.head().transform().SetForward({1, 0, 1});
    snake.FaceTo({1, 1});
    snake.StartMove();
    arena.Steps(40);
    Vector3 p = arena.head().Position();
    arena.Steps(20);
    EXPECT_GT(Vector3::Distance(arena.head().Position(), p), 1.5f) << "the head is stuck in the corner";
}

// Two obstacles whose surfaces are 0.6 apart leave a notch narrower than the head: it rests there
// touching both, and since the contacts alternate between them from one physics step to the next,
// no single step sees two walls.
TEST(SnakeWallSliding, HeadWedgedInANotchGetsOut) {
    struct Case {
        const char* what;
        std::vector<Vector3> stones;
        Vector3 start;
        Vector3 heading;
    } cases[] = {
        {"between two stones, head-on", {{-1.15f, 0, 3}, {1.15f, 0, 3}}, {0, 0, -3}, {0, 0, 1}},
        {"between two stones, from aside", {{-1.15f, 0, 3}, {1.15f, 0, 3}}, {-1.5f, 0, -3}, {0.3f, 0, 1}},
        {"between a stone and the fence", {{0, 0, 9.8f - 0.6f - 0.85f}}, {-6, 0, 9.2f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SnakeArena arena(3);
        for (std::size_t i = 0; i < c.stones.size(); ++i)
            arena.Stone("Stone" + std::to_string(i), c.stones[i]);
        Snake& snake = arena.CreatedSnake(c.start);
        arena.head().transform().SetForward(c.heading);
        snake.FaceTo({c.heading.x, c.heading.z});
        snake.StartMove();
        arena.Steps(150);
        Vector3 p = arena.head().Position();
        arena.Steps(100);
        EXPECT_GT(Vector3::Distance(arena.head().Position(), p), 3.0f)
            << c.what << ": the head is stuck at " << p.x << ", " << p.z;
    }
}

namespace {

/// A steering panel with a joystick child, registered the way the canvas does it.
struct SteeringPanel {
    explicit SteeringPanel(SnakeArena& arena) {
        engine::GameObject& root = arena.ctx.CreateObject("PlayerController");
        engine::GameObject& stickObject = arena.ctx.CreateObject("Joystick", {}, &root.transform());
        stick = &stickObject.AddComponent<engine::Joystick>();
        panel = &root.AddComponent<PlayerController>();
        panel->joystickPath = "Joystick";
        panel->Init(nullptr);
    }
    bool shown() const { return panel->gameObject().activeSelf(); }
    PlayerController* panel;
    engine::Joystick* stick;
};

}  // namespace

/// The level's snake, handed out by the snake's environment (no stage needed) and announced the
/// way the stage does it.
Snake& StageSnake(SnakeArena& arena) {
    Snake& snake = arena.CreatedSnake();
    SnakeEnvironment& env = SnakeEnvironment::Current();
    env.snake = &snake;
    env.SnakeInitedEvent().Invoke(&snake);
    return snake;
}

TEST(PlayerController, ShownOnlyWhileALevelIsPlayed) {
    SnakeArena arena(0);
    Snake& snake = StageSnake(arena);
    SteeringPanel ui(arena);
    SnakeEnvironment& play = SnakeEnvironment::Current();
    EXPECT_EQ(ui.panel->GetLayerIndex(), 1);
    EXPECT_EQ(ui.panel->joystick(), ui.stick);
    EXPECT_EQ(ui.panel->snake(), &snake);
    EXPECT_FALSE(ui.shown());

    play.StartGameEvent().Invoke();
    EXPECT_TRUE(ui.shown());
    snake.Die();
    EXPECT_FALSE(ui.shown());
    SnakeEnvironment::Current().ReviveEvent().Invoke();  // the play flow's revive reaches the snake
    EXPECT_FALSE(snake.IsDead);
    EXPECT_TRUE(ui.shown()) << "shown again without a new start";
    play.LevelPassEvent().Invoke(3);
    EXPECT_FALSE(ui.shown());
    play.StartGameEvent().Invoke();
    play.LeaveGameEvent().Invoke();
    EXPECT_FALSE(ui.shown());
}

TEST(PlayerController, JoystickDeflectionSteersTheSnake) {
    SnakeArena arena(0);
    Snake& snake = StageSnake(arena);
    SteeringPanel ui(arena);
    SnakeEnvironment::Current().StartGameEvent().Invoke();
    ui.stick->OnJoystickMove.Invoke({-1, 0});
    EXPECT_EQ(snake.TargetRotation(), Vector3::left());
}

TEST(PlayerController, WaitsForTheSnakeWhenMadeBeforeIt) {
    SnakeArena arena(0);
    SteeringPanel ui(arena);
    EXPECT_EQ(ui.panel->snake(), nullptr);
    Snake& snake = StageSnake(arena);
    EXPECT_EQ(ui.panel->snake(), &snake);
    EXPECT_EQ(SnakeEnvironment::Current().SnakeInitedEvent().Count(), 0u)
        << "the panel stops listening once it has the snake";
    SnakeEnvironment::Current().StartGameEvent().Invoke();
    snake.Die();
    EXPECT_FALSE(ui.panel->gameObject().activeSelf());
}
