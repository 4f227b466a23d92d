/*
 * Closes loops, by reporting a contact to OnCollideBody or by steering the head into its own body,
 * and follows the fold that results. A contact with the second joined body or a later one raises
 * CircleEvent with the positions from the head to that body, stops the snake and folds the bodies
 * into the head. When the fold ends, the snake moves on as a lone head with its former number of
 * bodies queued to grow again. OnCollideBody also takes in loose bodies, which then rejoin at the
 * tail.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "snake/SnakeArena.h"
#include "snake/SnakeBodyStateFold.h"

using engine::Vector3;

namespace {

/// Counts loops and keeps the last polygon.
struct LoopRecorder {
    int loops = 0;
    std::vector<Vector3> polygon;
    void OnCircle(const std::vector<Vector3>& p) {
        ++loops;
        polygon = p;
    }
};

// Steps until the chain has `chainLength` segments, the head included, so the arena needs at least
// one body fewer than that; surplus bodies stay queued. A failed wait is only recorded and the
// snake is returned all the same, because ASSERT macros cannot be used in a function that returns
// a value.
Snake& GrownSnake(SnakeArena& arena, int chainLength) {
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    EXPECT_GE(arena.StepUntil([&] { return snake.ChainLength() == chainLength; }), 0);
    return snake;
}

}  // namespace

TEST(SnakeLoop, OnlyTheSecondBodyOnwardClosesALoop) {
    SnakeArena arena(4);
    Snake& snake = GrownSnake(arena, 5);
    LoopRecorder rec;
    snake.CircleEvent.Add({&rec, &LoopRecorder::OnCircle});

    // Head and body 1 would give a polygon of only two points, which encloses nothing.
    snake.OnCollideBody(arena.Body(1));
    EXPECT_EQ(rec.loops, 0);
    EXPECT_FALSE(snake.IsFolding);

    // Read before the contact, since the fold that it starts moves the bodies.
    std::vector<Vector3> expected{arena.head().Position(), arena.Body(1)->Position(),
                                  arena.Body(2)->Position()};
    snake.OnCollideBody(arena.Body(2));
    ASSERT_EQ(rec.loops, 1);
    ASSERT_EQ(rec.polygon.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rec.polygon[i], expected[i]);
    EXPECT_TRUE(snake.IsFolding);
    EXPECT_FALSE(snake.IsMoving);
    EXPECT_TRUE(arena.head().IsFolding());
    for (int i = 1; i < 5; ++i) EXPECT_EQ(arena.Body(i)->GetState(), SnakeBodyState::Fold);

    // A fold in progress ignores further contacts.
    snake.OnCollideBody(arena.Body(3));
    EXPECT_EQ(rec.loops, 1);
}

TEST(SnakeLoop, HeadWithOneBodyCannotCloseALoop) {
    SnakeArena arena(1);
    Snake& snake = GrownSnake(arena, 2);
    LoopRecorder rec;
    snake.CircleEvent.Add({&rec, &LoopRecorder::OnCircle});
    snake.OnCollideBody(arena.Body(1));
    EXPECT_EQ(rec.loops, 0);
    // Calling Fold() directly is refused as well, so the limit does not depend on the contact
    // path.
    snake.Fold();
    EXPECT_FALSE(snake.IsFolding);
}

TEST(SnakeLoop, FoldsBackIntoTheHeadAndRegrowsToTheSameLength) {
    SnakeArena arena(4);
    Snake& snake = GrownSnake(arena, 3);  // two bodies joined, two still queued
    ASSERT_EQ(snake.CacheCount(), 2);
    std::vector<engine::Ref<SnakeBody>> old{arena.Body(1), arena.Body(2)};
    int completions = 0;
    arena.Body(2)->FoldCompleteEvent.Add([&](SnakeSegment*) { ++completions; });
    Vector3 headAt = arena.head().Position();

    snake.OnCollideBody(arena.Body(2));
    ASSERT_TRUE(snake.IsFolding);
    EXPECT_EQ(snake.CacheCount(), 0) << "queued bodies are dropped by the fold";
    // The length stays at 4 with an empty cache: it remembers how many bodies are to grow again
    // after the fold.
    EXPECT_EQ(snake.CurrentBodyLength(), 4);
    EXPECT_TRUE(snake.Track().Empty());
    const auto& path =
        static_cast<const SnakeBodyStateFold&>(arena.Body(2)->GetStateObject(SnakeBodyState::Fold))
            .moveList();
    // Body 2 has two segments ahead of it and gets two points to pass, ending where the head stood
    // at the contact.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path.back(), headAt);

    arena.Steps(3);
    EXPECT_EQ(arena.head().Position(), headAt) << "the head waits while the body folds";
    ASSERT_GE(arena.StepUntil([&] { return !snake.IsFolding; }, 200), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(snake.IsMoving);
    EXPECT_EQ(snake.ChainLength(), 1);
    // The two folded bodies and the two dropped from the queue are all replaced.
    EXPECT_EQ(snake.CacheCount(), 4);
    arena.Steps(1);
    for (auto& b : old) EXPECT_FALSE(b) << "folded bodies are destroyed";

    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 5; }), 0);
    EXPECT_EQ(snake.CurrentBodyLength(), 4);
    // The handler sat on a body that is now destroyed, so folding and growing again must not have
    // raised the count a second time.
    EXPECT_EQ(completions, 1);
}

TEST(SnakeLoop, SteeringInACircleRunsTheHeadIntoItsBody) {
    SnakeArena arena(14);
    Snake& snake = GrownSnake(arena, 15);
    LoopRecorder rec;
    snake.CircleEvent.Add({&rec, &LoopRecorder::OnCircle});
    // Keep asking for the head's right: the tightest turn the snake can make.
    int steps = arena.StepUntil(
        [&] {
            if (rec.loops > 0) return true;
            // Read anew at each check, so the wanted direction stays a quarter turn ahead of the
            // head and the turn never finishes.
            Vector3 r = arena.head().transform().right();
            snake.FaceTo({r.x, r.z});
            return false;
        },
        400);
    ASSERT_GE(steps, 0) << "no loop closed";
    EXPECT_GE(rec.polygon.size(), 3u);
    EXPECT_TRUE(snake.IsFolding);
}

TEST(SnakeLoop, LooseBodyTouchedByTheHeadRejoins) {
    SnakeArena arena(1);
    Snake& snake = GrownSnake(arena, 2);
    engine::GameObject* go = arena.ctx.Spawn("SceneObject/Snake/snake_body");
    ASSERT_NE(go, nullptr);
    auto* loose = go->GetComponent<SnakeBody>();
    ASSERT_EQ(loose->GetState(), SnakeBodyState::Init);
    Vector3 ahead = arena.head().Position() + arena.head().transform().forward() * 2.0f;
    loose->SetPosition({ahead.x, 0.6f, ahead.z});
    loose->SetEnabled(true);

    // The body length rises as soon as the body is collected; the chain grows only later, when it
    // reaches its place behind the tail.
    ASSERT_GE(arena.StepUntil([&] { return snake.CurrentBodyLength() == 2; }, 60), 0);
    EXPECT_EQ(loose->GetState(), SnakeBodyState::CreateBorn);
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    EXPECT_EQ(arena.Body(2), loose);
    EXPECT_EQ(loose->GetState(), SnakeBodyState::Normal);
    // Names count from 1 at the head, so body 2 is the third segment.
    EXPECT_EQ(loose->name(), "3");
}

TEST(SnakeLoop, CollectedBodyFoldsOnceWhenItHadJoinedBefore) {
    // A body that was cut off and collected joins a second time; its handlers must not double.
    SnakeArena arena(3);
    Snake& snake = GrownSnake(arena, 4);
    engine::Ref<SnakeBody> cut = arena.Body(3);
    cut->BeAttacked(0);
    ASSERT_EQ(snake.ChainLength(), 3);
    ASSERT_EQ(cut->GetState(), SnakeBodyState::Hit);
    // For a body in the Hit state a contact means collecting it, not closing a loop.
    snake.OnCollideBody(cut.Get());
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 4; }), 0);
    int expands = 0;
    int created = 0;
    snake.OnCollideBody(arena.Body(2));
    ASSERT_TRUE(snake.IsFolding);
    ASSERT_GE(arena.StepUntil(
                  [&] {
                      if (!snake.IsFolding && expands == 0) {
                          ++expands;
                          // Read in the very check that first sees the fold finished, because the
                          // count falls again as bodies rejoin.
                          created = snake.CacheCount();
                      }
                      return expands > 0;
                  },
                  300),
              0);
    // Three bodies were in the chain and none was queued, so three must come back.
    EXPECT_EQ(created, 3);
}
