#include <gtest/gtest.h>

#include "elements/monster/MonsterFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/time/Time.h"
#include "profile/GameSettings.h"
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

// The hurt tint runs from the segment's own colour toward the hurt colour by the share of hit
// points lost. In the colour-blind palette it ends in dark violet, so each lost point is darker
// than the one before without telling red from green; in either palette it is restored whole.
TEST(SnakeDamage, HurtColourFollowsTheDamageInEitherPaletteAndRestores) {
    auto luma = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (bool colorBlind : {false, true}) {
        SCOPED_TRACE(colorBlind ? "colour-blind" : "standard");
        SnakeArena arena(1);
        GameSettings::GetInstance().SetColorBlindPalette(colorBlind);
        Snake& snake = arena.CreatedSnake();
        snake.StartMove();
        ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 2; }), 0);
        SnakeBody& body = *arena.Body(1);
        engine::Material& material = body.GetComponent<engine::RendererComponent>()->material();
        const engine::Color original = material.GetColor("_MainColor");
        const engine::Color red = arena.config().BodyHurtMainColor = engine::Color{1, 0, 0, 1};
        const engine::Color hurt = colorBlind ? *engine::Color::ParseHtml("#440154") : red;
        engine::Time::SetTimeScale(0);  // the hurt tint runs on real time
        float previous = luma(original);
        for (float hp : {2.0f, 1.0f}) {
            body.BeAttacked(hp);
            arena.ctx.Frames(12);
            const engine::Color tinted = material.GetColor("_MainColor");
            const float cal = 1 - hp / 3;
            EXPECT_NEAR(tinted.r, original.r + (hurt.r - original.r) * cal, 1e-3f) << hp;
            EXPECT_NEAR(tinted.g, original.g + (hurt.g - original.g) * cal, 1e-3f) << hp;
            EXPECT_NEAR(tinted.b, original.b + (hurt.b - original.b) * cal, 1e-3f) << hp;
            if (colorBlind) {
                EXPECT_LT(luma(tinted), previous - 0.15f) << hp;
            }
            previous = luma(tinted);
        }
        EXPECT_FLOAT_EQ(material.GetFloat("_OutLineToggle"), 1);
        engine::Time::SetTimeScale(1);
        body.CircleDropMonster();
        EXPECT_FLOAT_EQ(body.CurrentHP(), 3);
        arena.Steps(60);
        engine::Color back = material.GetColor("_MainColor");
        EXPECT_NEAR(back.r, original.r, 1e-3f);
        EXPECT_NEAR(back.g, original.g, 1e-3f);
        EXPECT_FLOAT_EQ(material.GetFloat("_OutLineToggle"), 0);
    }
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
