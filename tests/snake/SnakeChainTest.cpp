#include <gtest/gtest.h>

#include "engine/core/StateDump.h"
#include "snake/SnakeArena.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Adds up the distances between neighbouring nodes while walking from First() towards Last(), so
// `from` must be the older node. Points at z 0, 0.1 and 0.3 give 0.3 from the first to the third.
// If `to` comes first, or `from` is not in the track, the result is 0; if `to` is not met, the sum
// runs on to the last node.
float TrackLengthBetween(const SnakeTrack& track, const SnakeTrackNode* from, const SnakeTrackNode* to) {
    float length = 0;
    bool counting = false;
    // Requiring Next() ends the walk at the last node, which has no following point to measure to,
    // so the distance below never dereferences null.
    for (const SnakeTrackNode* n = track.First().get(); n && n->Next(); n = n->Next().get()) {
        if (n == from) counting = true;
        if (n == to) break;
        if (counting) length += Vector3::Distance(n->Value, n->Next()->Value);
    }
    return length;
}

}  // namespace

TEST(SnakeGrowth, BodiesJoinOneBodyGapApartAndTurningWaitsForTheFirst) {
    SnakeArena arena(3);
    Snake& snake = arena.CreatedSnake();
    // The chain length counts the head, while the body length leaves it out and includes queued
    // bodies. The waiting body still belongs to the cache: the count is 3 although CurrentCheck()
    // is already set.
    EXPECT_EQ(snake.ChainLength(), 1);
    EXPECT_EQ(snake.CacheCount(), 3);
    EXPECT_EQ(snake.CurrentBodyLength(), 3);
    ASSERT_NE(snake.CurrentCheck(), nullptr);
    EXPECT_EQ(snake.CurrentCheck()->GetState(), SnakeBodyState::Init);
    EXPECT_FALSE(snake.CurrentCheck()->GetComponent<engine::Collider>()->enabled())
        << "a waiting body touches nothing";
    snake.StartMove();

    // Head alone with bodies waiting: steering is refused.
    arena.Steps(1);
    snake.FaceTo({1, 0});
    EXPECT_EQ(snake.TargetRotation(), Vector3(0, 0, 1));

    // Taken before the join, because CurrentCheck() moves on to the next queued body afterwards.
    SnakeBody* first = snake.CurrentCheck();
    int steps = arena.StepUntil([&] { return snake.ChainLength() == 2; });
    ASSERT_GT(steps, 0);
    EXPECT_EQ(first->GetState(), SnakeBodyState::Normal);
    EXPECT_TRUE(first->GetComponent<engine::Collider>()->enabled());
    // The join happens on a whole step, so the distance can overshoot the gap by part of a step's
    // travel; 0.2 leaves room for that, and 1e-4 covers rounding.
    EXPECT_GE(Vector3::Distance(arena.head().Position(), first->Position()) + 1e-4f, arena.config().BodyGap);
    EXPECT_LT(Vector3::Distance(arena.head().Position(), first->Position()), arena.config().BodyGap + 0.2f);

    snake.FaceTo({1, 0});
    EXPECT_EQ(snake.TargetRotation(), Vector3(1, 0, 0));

    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 4; }), 0);
    EXPECT_EQ(snake.CacheCount(), 0);
    EXPECT_EQ(snake.CurrentCheck(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(snake.GetSegment(i)->name(), std::to_string(i + 1));

    // Once joined, every neighbour pair keeps about one gap of track between them.
    arena.Steps(10);
    for (int i = 1; i < 3; ++i) {
        const SnakeTrackNode* back = arena.Body(i + 1)->PeekCurrentTarget().get();
        const SnakeTrackNode* front = arena.Body(i)->PeekCurrentTarget().get();
        // The rear body's target is the older node and must be passed first; swapped, the walk
        // would stop before it starts counting and return 0.
        float gap = TrackLengthBetween(snake.Track(), back, front);
        EXPECT_NEAR(gap, arena.config().BodyGap, 0.15f) << "between bodies " << i << " and " << i + 1;
    }
}

TEST(SnakeGrowth, ChainLinksMirrorTheChainOrder) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    EXPECT_EQ(snake.GetSegment(0)->GetPreSegment(), nullptr);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(snake.GetSegment(i)->GetPreSegment(), snake.GetSegment(i - 1));
        EXPECT_EQ(snake.GetSegment(i - 1)->GetNextSegment(), snake.GetSegment(i));
        // Segments are siblings under the snake's own transform, so moving one does not drag along
        // those behind it.
        EXPECT_EQ(snake.GetSegment(i)->transform().parent(), &snake.transform());
    }
    EXPECT_EQ(snake.GetSegment(2)->GetNextSegment(), nullptr);
}

TEST(SnakeTrack, RecordsOncePerStepAndNeverTwiceAtOnePlace) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    arena.Steps(5);  // created but not moving
    EXPECT_EQ(snake.Track().Count(), 1u);
    snake.StartMove();
    // The first of these steps adds nothing and the other four add one point each: 1 + 4 = 5.
    arena.Steps(5);
    // The first moving step records the point it starts from, which is already there.
    EXPECT_EQ(snake.Track().Count(), 5u);
    EXPECT_FLOAT_EQ(snake.Track().Last()->Value.y, 0.6f);
}

TEST(SnakeTrack, RemoveLeftTrackKeepsThePointsFromTheTailsTarget) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    // Moves the tail's target well past the first point, so that there is something to remove; the
    // assertion on First() below guards this precondition.
    arena.Steps(20);
    std::size_t before = snake.Track().Count();
    SnakeTrackNodePtr tailTarget = arena.Body(2)->GetCurrentTarget();
    ASSERT_NE(tailTarget, nullptr);
    ASSERT_NE(snake.Track().First(), tailTarget);
    snake.RemoveLeftTrack();
    EXPECT_EQ(snake.Track().First(), tailTarget);
    EXPECT_LT(snake.Track().Count(), before);
    // Nobody lost their footing: every body's target is still in the track.
    for (int i = 1; i < 3; ++i) EXPECT_TRUE(arena.Body(i)->PeekCurrentTarget()->InTrack());
}

TEST(SnakeTrack, RemoveLeftTrackWithOnlyTheHeadEmptiesIt) {
    SnakeArena arena(0);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    arena.Steps(10);
    ASSERT_EQ(snake.ChainLength(), 1);
    ASSERT_GT(snake.Track().Count(), 0u);
    // With no body there is no target to keep points for, so the whole track goes.
    snake.RemoveLeftTrack();
    EXPECT_TRUE(snake.Track().Empty());
}

TEST(SnakeTrack, PruningWaitsUntilNoBodyIsQueued) {
    SnakeArena arena(20);
    Snake& snake = arena.CreatedSnake({7, 0, 0});
    snake.StartMove();
    arena.CircleTheMiddle(7);  // clear of the fences: a head held by one lets its bodies catch up
    arena.Steps(150);          // three seconds, bodies still queued: every point is kept
    ASSERT_GT(snake.CacheCount(), 0);
    // One starting point plus 149 further steps makes 150, so equality proves that nothing was
    // pruned.
    EXPECT_EQ(snake.Track().Count(), 150u);

    ASSERT_GE(arena.StepUntil([&] { return snake.CacheCount() == 0 && !snake.CurrentCheck(); }), 0);
    std::size_t grown = snake.Track().Count();
    arena.Steps(101);  // a little over two seconds with nothing queued: one prune
    // The 101 steps add up to 101 points, so the count can only stay below this bound if more than
    // 50 were dropped.
    EXPECT_LT(snake.Track().Count(), grown + 101 - 50) << "the points behind the tail were dropped";
    ASSERT_EQ(snake.ChainLength(), 21);
    const SnakeTrackNode* tailTarget = arena.Body(20)->PeekCurrentTarget().get();
    // If the target were missing, the walk would reach null, and the assertion leaves the test
    // before null is dereferenced.
    for (const SnakeTrackNode* n = snake.Track().First().get(); n != tailTarget; n = n->Next().get()) {
        ASSERT_NE(n, nullptr) << "the tail's target must still be in the track";
    }
}

TEST(SnakeClear, LeavesOnlyTheHeadAtTheOriginWithNothingQueued) {
    SnakeArena arena(3);
    Snake& snake = arena.MakeSnake();
    EXPECT_FALSE(arena.head().gameObject().activeSelf()) << "no level yet: the head is out of sight";
    snake.Create({{0, 0, -6}, 0});
    EXPECT_TRUE(arena.head().gameObject().activeSelf());
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    std::vector<engine::Ref<SnakeBody>> bodies{arena.Body(1), arena.Body(2), snake.CurrentCheck()};
    snake.Clear();
    EXPECT_FALSE(snake.IsCreated());
    EXPECT_FALSE(snake.IsMoving);
    EXPECT_FALSE(snake.IsFolding);
    EXPECT_EQ(snake.ChainLength(), 1);
    EXPECT_EQ(snake.CacheCount(), 0);
    EXPECT_EQ(snake.CurrentCheck(), nullptr);
    EXPECT_EQ(snake.CurrentBodyLength(), 0);
    EXPECT_TRUE(snake.Track().Empty());
    EXPECT_EQ(arena.head().Position(), Vector3::zero());
    EXPECT_FALSE(arena.head().IsFolding());
    EXPECT_FALSE(arena.head().gameObject().activeSelf()) << "it would show behind the start screen";
    arena.Steps(1);
    for (auto& b : bodies) EXPECT_FALSE(b) << "bodies are destroyed";
    arena.Steps(5);
    EXPECT_EQ(arena.head().Position(), Vector3::zero()) << "a cleared snake stands still";
}

TEST(SnakeDump, ReportsTheChain) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 2; }), 0);
    nlohmann::json all = arena.ctx.context().Service<engine::StateDump>().Capture();
    ASSERT_TRUE(all.contains("snake"));
    const nlohmann::json& s = all["snake"];
    EXPECT_EQ(s["created"], true);
    EXPECT_EQ(s["isMoving"], true);
    EXPECT_EQ(s["isFolding"], false);
    EXPECT_EQ(s["isDead"], false);
    // Both lengths are 2 for different reasons: head plus one joined body here, one joined plus
    // one queued body below.
    EXPECT_EQ(s["chainLength"], 2);
    EXPECT_EQ(s["currentBodyLength"], 2);
    EXPECT_EQ(s["cacheCount"], 1);
    EXPECT_EQ(s["trackPoints"], snake.Track().Count());
    EXPECT_EQ(s["heading"].size(), 3u);
    EXPECT_EQ(s["headPosition"].size(), 3u);
    ASSERT_EQ(s["segments"].size(), 2u);
    EXPECT_EQ(s["segments"][0]["name"], "1");
    EXPECT_EQ(s["segments"][0]["state"], "Head");
    EXPECT_EQ(s["segments"][1]["state"], "Normal");
    EXPECT_EQ(s["segments"][1]["hp"], 3);
}

TEST(SnakeTrack, NodeTakenOutKeepsItsPointButLeadsNowhere) {
    SnakeTrack track;
    SnakeTrackNodePtr a = track.AddLast({1, 0, 0});
    SnakeTrackNodePtr b = track.AddLast({2, 0, 0});
    SnakeTrackNodePtr c = track.AddLast({3, 0, 0});
    EXPECT_EQ(track.First(), a);
    EXPECT_EQ(track.Last(), c);
    EXPECT_EQ(a->Next(), b);
    track.RemoveFirst();
    EXPECT_EQ(track.First(), b);
    EXPECT_FALSE(a->InTrack());
    // The link must be cut on removal, otherwise a holder of the old node could walk from it back
    // into the live track.
    EXPECT_EQ(a->Next(), nullptr);
    EXPECT_EQ(a->Value, Vector3(1, 0, 0));
    track.Clear();
    EXPECT_TRUE(track.Empty());
    EXPECT_EQ(track.Last(), nullptr);
    EXPECT_FALSE(c->InTrack());
    EXPECT_EQ(track.AddLast({4, 0, 0}), track.First());
}

TEST(SnakeTeardown, ADestroyedSnakeHearsNothingMore) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    engine::Event<>& revive = SnakeEnvironment::Current().ReviveEvent();
    // The chain has three segments, the head and two bodies, which gives 1 + 3 subscriptions.
    ASSERT_EQ(revive.Count(), 1u + 3u) << "the snake and each segment's revive hook";
    // Held as a Ref because the head may be gone after the step; its own events are checked only
    // if it still exists.
    engine::Ref<SnakeHead> head = &arena.head();
    arena.ctx.scene().Destroy(&snake.gameObject());
    arena.Steps(1);
    EXPECT_EQ(revive.Count(), 0u);
    revive.Invoke();  // would reach the freed snake if it were still subscribed
    if (SnakeHead* h = head.Get()) {
        EXPECT_TRUE(h->DiedEvent.Empty());
        EXPECT_TRUE(h->CollideBodyEvent.Empty());
    }
}
