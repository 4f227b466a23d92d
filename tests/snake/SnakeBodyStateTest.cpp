/*
 * Switches snake bodies between their states in a fenced arena and checks the heading, position,
 * mover settings or fold list that results. The wandering tests use a body that belongs to no
 * snake and predict its random choices by replaying a copy of the shared generator, so they depend
 * on the order in which the state draws. The biting and folding tests first step a real snake
 * until its bodies have joined the chain, then compare fold lists with positions read from the
 * segments ahead.
 */
#include <gtest/gtest.h>

#include "elements/movement/MovementRoundAndLine.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "snake/SnakeArena.h"
#include "snake/SnakeBodyStateFold.h"

using engine::Vector3;

namespace {

SnakeBody& LooseBody(SnakeArena& arena, Vector3 position) {
    engine::GameObject* go = arena.ctx.Spawn("SceneObject/Snake/snake_body");
    EXPECT_NE(go, nullptr);
    auto* body = go->GetComponent<SnakeBody>();
    body->SetPosition(position);
    return *body;
}

}  // namespace

TEST(SnakeBodyStates, CutOffBodyTurnsAndWandersWithDrawnSettings) {
    SnakeArena arena(0);
    // The north fence is 0.4 thick and centred at z 10, so its inner face is at 9.8. From z 8.5
    // that is 1.3 away: inside 1.5, but beyond the 1.12 that a radius-1 cast covers in a step of
    // 0.12.
    struct Case {
        Vector3 position;
        bool reversed;  // a fence within 1.5 that the one-step cast does not reach
    } cases[] = {
        {{0, 0.6f, 0}, false},
        {{0, 0.6f, 8.5f}, true},
    };
    for (const Case& c : cases) {
        SnakeBody& body = LooseBody(arena, c.position);
        // This is a copy, so drawing from it leaves the shared generator untouched. It has to be
        // taken after the body is spawned and right before the switch, or the two sequences could
        // drift apart.
        engine::RandomGenerator next = engine::Random::Shared();  // the draws the state will make
        float heading = static_cast<float>(next.Range(0, 360));
        next.Range(0, 2);  // the new mover draws its turning sense
        Vector3 drawn = engine::Quaternion::Euler(0, heading, 0) * Vector3::forward();
        body.SwitchState(SnakeBodyState::Hit);
        Vector3 expected = c.reversed ? Vector3{-drawn.x, drawn.y, -drawn.z} : drawn;
        EXPECT_LT(Vector3::Distance(body.transform().forward(), expected), 1e-3f) << "at z " << c.position.z;
        auto* m = body.GetComponent<MovementTrack::MovementRoundAndLine>();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->enabled());
        EXPECT_FLOAT_EQ(m->Speed, arena.config().HitSpeed);
        // These three checks consume draws, so their order must match the order in which the state
        // sets the fields.
        EXPECT_FLOAT_EQ(m->AngleContinueTime, next.Range(3.0f, 8.0f));
        EXPECT_FLOAT_EQ(m->LineContinueTime, next.Range(5.0f, 7.0f));
        EXPECT_FLOAT_EQ(m->AngleSpeed, next.Range(40.0f, 90.0f));

        body.SwitchState(SnakeBodyState::CreateBorn);
        EXPECT_FALSE(m->enabled()) << "a collected body stops wandering";
        // Entering Hit a second time must find the disabled mover again instead of adding another.
        body.SwitchState(SnakeBodyState::Hit);
        EXPECT_EQ(body.gameObject().GetComponents<MovementTrack::MovementRoundAndLine>().size(), 1u)
            << "the mover is reused";
    }
}

TEST(SnakeBodyStates, CutOffBodyFacingAFenceWithinOneStepReflectsOffIt) {
    SnakeArena arena(0);
    SnakeBody& body = LooseBody(arena, {0, 0.6f, 0});
    engine::RandomGenerator next = engine::Random::Shared();
    Vector3 drawn =
        engine::Quaternion::Euler(0, static_cast<float>(next.Range(0, 360)), 0) * Vector3::forward();
    // The fence the drawn heading runs at most directly, its face 0.05 beyond the reach of the
    // radius-1 cast along that heading (one step is 0.12 at speed 6).
    bool alongX = std::abs(drawn.x) > std::abs(drawn.z);
    float sign = (alongX ? drawn.x : drawn.z) > 0 ? 1.0f : -1.0f;
    Vector3 inward = alongX ? Vector3{-sign, 0, 0} : Vector3{0, 0, -sign};
    float cosine = std::abs(alongX ? drawn.x : drawn.z);
    // The sphere's surface is 0.05 from the face measured along the heading, hence 0.05 times the
    // cosine measured straight at it. For a heading of (0.6, 0, 0.8) the cosine is 0.8 and the
    // offset 9.8 - 1.04 = 8.76.
    float offset = (SnakeArena::kHalf - 0.2f) - (1.0f + 0.05f * cosine);
    body.SetPosition(alongX ? Vector3{sign * offset, 0.6f, 0} : Vector3{0, 0.6f, sign * offset});
    body.SwitchState(SnakeBodyState::Hit);
    // Only the part of the heading that points at the fence flips: (0.6, 0, 0.8) becomes (0.6, 0,
    // -0.8). The body is also within 1.5 of the fence, so the reflection must win over the plain
    // reversal.
    Vector3 expected = Vector3::Reflect(drawn, inward);
    EXPECT_LT(Vector3::Distance(body.transform().forward(), expected), 1e-3f)
        << "drawn " << drawn.x << "," << drawn.z << " became " << body.transform().forward().x << ","
        << body.transform().forward().z;
}

TEST(SnakeBodyStates, CutOffBodyWandersOffOverTime) {
    SnakeArena arena(0);
    SnakeBody& body = LooseBody(arena, {0, 0.6f, 0});
    body.SwitchState(SnakeBodyState::Hit);
    arena.Steps(50);
    // Fifty steps of 0.02 s make one second, about 5 units of path at HitSpeed 5; the lower bound
    // of 3 leaves room for turning.
    EXPECT_GT(Vector3::Distance(body.Position(), {0, 0.6f, 0}), 3.0f);
    EXPECT_LT(std::abs(body.Position().x), SnakeArena::kHalf);
    EXPECT_LT(std::abs(body.Position().z), SnakeArena::kHalf);
}

TEST(SnakeBodyStates, NormalBodyWithAnEmptyTrackStaysPut) {
    SnakeArena arena(0);
    arena.MakeSnake();  // not created for a level: records nothing
    SnakeBody& body = LooseBody(arena, {2, 0.6f, 2});
    arena.snake->AddOneBody(&body, {2, 0, 2});
    ASSERT_TRUE(arena.snake->Track().Empty());
    arena.Steps(3);
    EXPECT_EQ(body.Position(), Vector3(2, 0.6f, 2));
}

TEST(SnakeBodyStates, OnlyNormalBodiesCanBeBitten) {
    SnakeArena arena(1);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    // The chain length counts the head, so one body makes 2. StepUntil returns -1 when its step
    // limit runs out, which fails this check.
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 2; }), 0);
    SnakeBody& body = *arena.Body(1);
    EXPECT_TRUE(body.CanBeBitten());
    for (SnakeBodyState s :
         {SnakeBodyState::CreateBorn, SnakeBodyState::Init, SnakeBodyState::Hit, SnakeBodyState::Fold}) {
        body.SwitchState(s);
        EXPECT_FALSE(body.CanBeBitten()) << SnakeBodyStateName(s);
    }
}

TEST(SnakeBodyStates, FoldWalksThroughEveryPredecessorAndReportsOnce) {
    SnakeArena arena(3);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 4; }), 0);
    arena.Steps(30);
    SnakeBody& tail = *arena.Body(3);
    std::vector<Vector3> expected{arena.Body(2)->Position(), arena.Body(1)->Position(),
                                  arena.head().Position()};
    std::vector<Vector3> visited;
    int reports = 0;
    tail.FoldCompleteEvent.Add([&](SnakeSegment* s) {
        EXPECT_EQ(s, &tail);
        ++reports;
    });
    tail.SetFolding(true);
    tail.SwitchState(SnakeBodyState::Fold);
    auto& fold = static_cast<SnakeBodyStateFold&>(tail.GetStateObject(SnakeBodyState::Fold));
    ASSERT_EQ(fold.moveList(), expected);
    std::size_t left = expected.size();
    // Only the tail is updated, not the whole arena, so its predecessors stand still and the
    // positions noted above stay valid.
    for (int i = 0; i < 100 && reports == 0; ++i) {
        tail.FixedUpdate();
        // A shorter list means a point was reached. The exact comparison below therefore requires
        // the tail to land on every point, in order, and to take no two in one update.
        if (fold.moveList().size() < left) {
            left = fold.moveList().size();
            visited.push_back(tail.Position());
        }
    }
    EXPECT_EQ(visited, expected);
    // Further updates after the end must not raise the event again.
    for (int i = 0; i < 5; ++i) tail.FixedUpdate();
    EXPECT_EQ(reports, 1);
}

TEST(SnakeBodyStates, EveryFoldingBodyTakesItsOwnPredecessorsAsTheyStandNow) {
    SnakeArena arena(6);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 7; }), 0);
    arena.Steps(20);
    // What each body must walk: its predecessors' positions, nearest first, the head's last.
    auto walk = [&](int index) {
        std::vector<Vector3> points;
        for (int k = index - 1; k >= 0; --k) points.push_back(snake.GetSegment(k)->Position());
        return points;
    };
    // The lambda returns a copy of the list, so a result does not change when the body moves on.
    auto listOf = [&](int index) {
        return static_cast<const SnakeBodyStateFold&>(arena.Body(index)->GetStateObject(SnakeBodyState::Fold))
            .moveList();
    };
    // Noted before Fold is called, because the segments move in later steps; entry i - 1 belongs
    // to body i.
    std::vector<std::vector<Vector3>> expected;
    for (int i = 1; i < 7; ++i) expected.push_back(walk(i));
    snake.Fold();
    ASSERT_TRUE(snake.IsFolding);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(listOf(i), expected[static_cast<std::size_t>(i - 1)]) << "body " << i;

    // A body entering its fold in a later step sees where its predecessors are by then, not
    // where they were when theirs began.
    arena.Steps(3);
    SnakeBody& late = *arena.Body(4);
    // Leaving Fold and entering it again makes the body build its list anew.
    late.SwitchState(SnakeBodyState::Normal);
    std::vector<Vector3> now = walk(4);
    // Guards the test itself: had the predecessors not moved, an outdated list would pass the next
    // check too.
    ASSERT_NE(now, expected[3]);
    late.SwitchState(SnakeBodyState::Fold);
    EXPECT_EQ(listOf(4), now);
    // The one after it, entering in the same step, builds on it.
    arena.Body(5)->SwitchState(SnakeBodyState::Normal);
    arena.Body(5)->SwitchState(SnakeBodyState::Fold);
    EXPECT_EQ(listOf(5), walk(5));
}
