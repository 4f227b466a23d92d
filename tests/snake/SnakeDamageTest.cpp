/*
 * Hurts snakes by direct attacks, thunder and biting monsters, and checks what a death leads to. A
 * dying body cuts the chain in front of itself, and it, the bodies behind it and the queued ones
 * become loose bodies in the Hit state. A dying head leaves the chain whole and pauses the game
 * through a time scale of 0 until a revive. The time scale is shared state, so two tests set it
 * back to 1 themselves before stepping on.
 */
#include <gtest/gtest.h>

#include "elements/monster/MonsterFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/time/Time.h"
#include "snake/SnakeArena.h"

using engine::Vector3;

namespace {

/// Records what the stage is told about loose bodies.
class RecordingEnvironment : public SnakeEnvironment {
public:
    // Keeps refs instead of pointers, so an entry for a body destroyed later turns false and does
    // not dangle.
    void AddStageSnakeBody(SnakeBody& body) override { loose.emplace_back(&body); }
    void RemoveStateSnakeBody(SnakeBody& body) override {
        // Compares by identity; a body that is not listed leaves the list unchanged.
        std::erase_if(loose, [&](const engine::Ref<SnakeBody>& b) { return b == &body; });
    }
    std::vector<engine::Ref<SnakeBody>> loose;
};

}  // namespace

TEST(SnakeDamage, BodyDeathCutsTheChainAndLooseBodiesLieInHit) {
    SnakeArena arena(5);
    auto* env = new RecordingEnvironment;
    // Ownership passes to Install() here. The raw pointer is kept only to read `loose` and is
    // valid no longer than the new owner keeps the environment.
    SnakeEnvironment::Install(std::unique_ptr<SnakeEnvironment>(env));
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 4; }), 0);  // two bodies still queued
    ASSERT_EQ(snake.CacheCount(), 2);
    SnakeBody* victim = arena.Body(2);

    // The argument is the number of hit points left, not the damage: 2 leaves 2 of 3, and the 0
    // below kills.
    victim->BeAttacked(2);
    EXPECT_FLOAT_EQ(victim->CurrentHP(), 2);
    EXPECT_EQ(snake.ChainLength(), 4);
    victim->BeAttacked(0);

    EXPECT_EQ(snake.ChainLength(), 2);
    EXPECT_EQ(snake.GetTail()->GetNextSegment(), nullptr);
    EXPECT_EQ(snake.CacheCount(), 0);
    EXPECT_EQ(snake.CurrentCheck(), nullptr);
    // Only body 1 remains: the length counts joined and queued bodies, and the queue was emptied
    // by the cut.
    EXPECT_EQ(snake.CurrentBodyLength(), 1);
    ASSERT_EQ(env->loose.size(), 4u) << "the victim, the body behind it and both queued bodies";
    for (auto& b : env->loose) {
        EXPECT_EQ(b->GetState(), SnakeBodyState::Hit);
        EXPECT_FALSE(b->CanBeBitten());
        EXPECT_EQ(b->GetPreSegment(), nullptr);
    }
    EXPECT_FLOAT_EQ(victim->CurrentHP(), 3) << "hit points are full again after a death";

    // A loose body inside a loop is taken back into the cache.
    snake.CircleBody(env->loose.front().Get());
    // One joined body plus the one just collected makes 2, and the stage is told to drop it from
    // its list, 4 - 1 = 3.
    EXPECT_EQ(snake.CurrentBodyLength(), 2);
    EXPECT_EQ(env->loose.size(), 3u);
}

TEST(SnakeDamage, HeadDeathPausesOnceAndReviveContinues) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    int died = 0;
    int revived = 0;
    snake.DiedEvent.Add([&] { ++died; });
    snake.ReviveEvent.Add([&] { ++revived; });

    arena.head().BeAttacked(0);
    // A second death while already dead must be ignored, so the counter below stays at 1.
    snake.Die();
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(snake.IsDead);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(snake.ChainLength(), 3);
    EXPECT_FALSE(arena.Body(1)->CanBeBitten());

    engine::Time::SetTimeScale(1);
    SnakeEnvironment::Current().ReviveEvent().Invoke();
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(snake.IsDead);
    Vector3 before = arena.head().Position();
    arena.Steps(5);
    EXPECT_GT(Vector3::Distance(arena.head().Position(), before), 0.5f);
    EXPECT_EQ(snake.ChainLength(), 3);
}

TEST(SnakeDamage, ThunderHitsOnlyTheFirstSegmentInRange) {
    SnakeArena arena(2);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
    // Twenty units away with a range of 1 reaches no segment, so nothing is cut.
    snake.BeThunderStruck(arena.Body(2)->Position() + Vector3{0, 0, -20}, 1);
    EXPECT_EQ(snake.ChainLength(), 3);
    // Centred on the last body with a short range, one strike kills it and shortens the chain from
    // 3 to 2.
    snake.BeThunderStruck(arena.Body(2)->Position(), 0.5f);
    EXPECT_EQ(snake.ChainLength(), 2);
    EXPECT_FALSE(snake.IsDead);
    snake.BeThunderStruck(arena.head().Position(), 5);  // covers head and body: the head is first
    EXPECT_TRUE(snake.IsDead);
    // Had the strike gone on to the body as well, the cut would have left a chain of 1.
    EXPECT_EQ(snake.ChainLength(), 2);
}

TEST(SnakeDamage, HurtColourFollowsTheDamageAndRestores) {
    SnakeArena arena(1);
    Snake& snake = arena.CreatedSnake();
    snake.StartMove();
    ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 2; }), 0);
    SnakeBody& body = *arena.Body(1);
    engine::Material& material = body.GetComponent<engine::RendererComponent>()->material();
    engine::Color original = material.GetColor("_MainColor");
    // Sets the configured colour and keeps a copy for the expected values below.
    engine::Color hurt = arena.config().BodyHurtMainColor = engine::Color{1, 0, 0, 1};
    body.BeAttacked(1);             // two of three hit points lost
    engine::Time::SetTimeScale(0);  // the hurt tint runs on real time
    arena.ctx.Frames(12);
    engine::Color tinted = material.GetColor("_MainColor");
    // The tint goes from white towards the hurt colour by the share of hit points lost, (3 - 1) /
    // 3. With pure red, r stays at 1 and g becomes 1 - 2/3, about 0.333.
    float cal = 2.0f / 3.0f;
    EXPECT_NEAR(tinted.r, 1 - (1 - hurt.r) * cal, 1e-3f);
    EXPECT_NEAR(tinted.g, 1 - (1 - hurt.g) * cal, 1e-3f);
    EXPECT_FLOAT_EQ(material.GetFloat("_OutLineToggle"), 1);
    engine::Time::SetTimeScale(1);
    // Refills the hit points, after which the tint and the outline return to normal during the
    // steps below.
    body.CircleDropMonster();
    EXPECT_FLOAT_EQ(body.CurrentHP(), 3);
    arena.Steps(60);
    engine::Color back = material.GetColor("_MainColor");
    EXPECT_NEAR(back.r, original.r, 1e-3f);
    EXPECT_NEAR(back.g, original.g, 1e-3f);
    EXPECT_FLOAT_EQ(material.GetFloat("_OutLineToggle"), 0);
}

namespace {

using SnakeDamageByMonsters = MonsterFixture;

TEST_F(SnakeDamageByMonsters, AHeldSnakeLosesItsBittenBodyThenItsHeadAndFlashesWhilePaused) {
    GrowAndHold(5);
    SnakeBody& victim = Body(2);
    Monster& germ = s.SpawnMonster("germ", "small", 9, 1, victim.Position() + Vector3{3, 0, 0});
    germ.BiteSnake(victim);
    s.ctx.Simulate(4.1);  // bites at 0, 2 and 4 s take the 3 hit points
    // The head and body 1 remain, since body 2 was the victim.
    ASSERT_EQ(snake->ChainLength(), 2) << "cut in front of the bitten body";
    EXPECT_FALSE(germ.isBiteing);
    EXPECT_GE(StageManager::GetInstance().LooseBodyCount(), 3);
    EXPECT_EQ(victim.GetState(), SnakeBodyState::Hit);
    Vector3 loose = victim.Position();
    s.ctx.Simulate(0.5);
    EXPECT_GT(Vector3::Distance(victim.Position(), loose), 0.2f) << "the loose part wanders";

    SnakeHead& head = *snake->GetSnakeHead();
    engine::Material& material = head.GetComponent<engine::RendererComponent>()->material();
    engine::Color original = material.GetColor("_MainColor");
    Monster& other = s.SpawnMonster("germ", "small", 9, 1, head.Position() + Vector3{-3, 0, 0});
    other.BiteSnake(head);
    s.ctx.Simulate(4.1);
    ASSERT_TRUE(snake->IsDead);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(snake->ChainLength(), 2) << "the chain stays";
    s.ctx.Simulate(0.55);  // real time goes on while paused: the first flash turns it red
    engine::Color red = material.GetColor("_MainColor");
    // Red means that green is gone while the red channel is full; half a second later green is
    // back at its original value.
    EXPECT_FLOAT_EQ(red.g, 0);
    EXPECT_FLOAT_EQ(red.r, 1);
    s.ctx.Simulate(0.5);
    EXPECT_NEAR(material.GetColor("_MainColor").g, original.g, 1e-3f);
    // The revive releases the biter and the same snake moves on.
    PlayManager::GetInstance().ReviveGame();
    EXPECT_FALSE(other.isBiteing);
    EXPECT_FALSE(snake->IsDead);
}

}  // namespace
