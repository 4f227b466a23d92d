#include <gtest/gtest.h>

#include <limits>

#include "core/tools/Tools.h"
#include "elements/monster/BooldManager.h"
#include "elements/monster/Monster.h"
#include "elements/monster/MonsterColor.h"
#include "elements/monster/MonsterFixture.h"
#include "elements/props/InvincibleProp.h"
#include "elements/stars/AwardStar.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "profile/GameSettings.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeHead.h"
#include "units/CmdExecuterAffect.h"
#include "units/Unit.h"

using engine::Vector3;

namespace {

using MonsterTest = MonsterFixture;

// Reads the command at the front of the executer's runers. No executer, an empty list or a null
// front gives an empty string, so a check that some command is not running also passes for a
// monster that runs nothing.
std::string Running(Monster& m) {
    auto* executer = m.GetComponent<Unit>()->GetAffet<GS2::CmdExecuterAffect>();
    if (!executer || executer->runers.empty() || !executer->runers.front()) return "";
    return std::string(executer->runers.front()->TypeName());
}

// The tint follows hp / A rounded up: with A = 3, 15.5 gives 6 (red), 15 gives 5 (purple) and 10
// gives 4 (blue). The values sit on or near the edges of the steps, so rounding down or to the
// nearest would show at once. Zero keeps the last step's yellow.
TEST(MonsterColorTest, EachColourStandsForTheLoopsLeft) {
    struct Case {
        float hp;
        const char* colour;
    } cases[] = {{16, "#FF0000"}, {15.5f, "#FF0000"}, {15, "#8000FF"}, {12.5f, "#8000FF"}, {12, "#0016FF"},
                 {10, "#0016FF"}, {9, "#00FFFF"},     {7, "#00FFFF"},  {6, "#08FF00"},     {4, "#08FF00"},
                 {3, "#FFFF00"},  {1, "#FFFF00"},     {0, "#FFFF00"}};
    for (const Case& c : cases) {
        ExpectColor(MonsterColor::ColorFor(c.hp, 3), *engine::Color::ParseHtml(c.colour),
                    "hp " + std::to_string(c.hp));
    }
}

// The colour-blind palette keeps the six steps and tells them apart by lightness alone, each
// step brighter than the one before, so no form of colour blindness (nor grey) merges two.
TEST(MonsterColorTest, ColourBlindStepsGetBrighterAsTheLoopsRunOut) {
    // One value per step for A = 3: 16 / 3 rounds up to 6, 15 / 3 is 5, and so on down to 3 / 3 =
    // 1.
    const float hps[] = {16, 15, 12, 9, 6, 3};
    const char* expected[] = {"#440154", "#414487", "#2A788E", "#22A884", "#7AD151", "#FDE725"};
    // Lower than any luma, so the first colour passes without a predecessor.
    float previous = -1.0f;
    for (int i = 0; i < 6; ++i) {
        const engine::Color c = MonsterColor::ColorFor(hps[i], 3, true);
        ExpectColor(c, *engine::Color::ParseHtml(expected[i]), "hp " + std::to_string(hps[i]));
        // Perceived brightness, with green weighing most. #440154 comes to about 0.08 and #414487
        // to about 0.28, well over the gap of 0.05 demanded between neighbours.
        const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        EXPECT_GT(luma, previous + 0.05f) << "step " << i;
        previous = luma;
    }
}

// The palette is chosen before the spawn because the tint is checked straight after it, with no
// frame in between. 10 hit points at 3 a loop need four loops, which is the third of the six
// colours.
TEST_F(MonsterTest, ColourBlindSettingTintsTheGerm) {
    GameSettings::GetInstance().SetColorBlindPalette(true);
    Monster& m = s.SpawnMonster("germ", "small", 10, 1, {4, 0, 4}, 2);
    ExpectColor(SkinColor(m), *engine::Color::ParseHtml("#2A788E"), "10 of A = 3 at spawn");
}

// Takes one germ from 10 hit points through 7, 4 and 1 to its death. The fourth loop would give 1
// - 3 = -2, so it also covers the clamp at 0. Prop id 2, given at the spawn, has to come out
// exactly once.
TEST_F(MonsterTest, LoopsTintItDownToYellowAndTheLastOneKillsIt) {
    Monster& m = s.SpawnMonster("germ", "small", 10, 1, {4, 0, 4}, 2);
    std::vector<std::pair<Monster*, float>> labels;
    // Subscribed after the spawn, so the list holds just the labels raised by the hits that
    // follow.
    BooldManager::GetInstance().MonsterBoold.Add(
        [&](Monster* who, float hp) { labels.emplace_back(who, hp); });
    std::vector<int> props;
    m.OnGenerateProp.Add([&](Vector3, int id) { props.push_back(id); });
    ExpectColor(SkinColor(m), *engine::Color::ParseHtml("#0016FF"), "10 of A = 3 at spawn: blue");

    const char* after[] = {"#00FFFF", "#08FF00", "#FFFF00"};  // 7, 4, 1 left
    for (const char* colour : after) {
        m.BeCircled(3);
        s.ctx.Simulate(1.05);
        ExpectColor(SkinColor(m), *engine::Color::ParseHtml(colour), colour);
    }
    ASSERT_FLOAT_EQ(m.hp, 1);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_FLOAT_EQ(labels.back().second, 1);

    // Taken before the killing hit, which sends the germ back to the pool. The two counts are the
    // baselines for one burst leaving the pool and one germ entering it.
    engine::Ref<engine::GameObject> go(&m.gameObject());
    std::size_t dieEffects = ObjectPool::Instance().FreeCount("effect/die");
    std::size_t freeGerms = ObjectPool::Instance().FreeCount("monster_germ_small");
    m.BeCircled(3);
    EXPECT_FLOAT_EQ(m.hp, 0) << "never below 0";
    EXPECT_FLOAT_EQ(labels.back().second, 0);
    EXPECT_EQ(props, std::vector<int>{2});
    EXPECT_EQ(m.awardStar->scatterCount, 1);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/die"), dieEffects - 1);
    s.ctx.Simulate(0.1);
    int sparks = 0;
    // Live particles are added up over everything under the effect parent, because the test has no
    // handle to the burst just started.
    for (auto* p : ObjectPool::Instance()
                       .effectParent()
                       ->gameObject()
                       .GetComponentsInChildren<engine::ParticleSystem>())
        sparks += p->particleCount();
    EXPECT_GT(sparks, 20) << "the burst is under way";
    EXPECT_EQ(ObjectPool::Instance().FreeCount("monster_germ_small"), freeGerms + 1) << "back in the pool";
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(stage().MonsterCount(), 0);
    // With the 0.1 s already simulated this makes 3.2 s, just past the burst's 3 s.
    s.ctx.Simulate(3.1);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/die"), dieEffects) << "the burst went back after 3 s";
}

// The pool hands out the same object again, so SetMonsterInfo has to undo whatever the last level
// left on it. Both ways out are tried: stopped while roaming, and handed back while biting.
TEST_F(MonsterTest, APooledMonsterComesBackFromAPassedOrLeftLevelAbleToBiteAndRoam) {
    GrowAndHold(3);
    Monster& m = s.SpawnMonster("germ", "small", 9, 1, {6, 0, 6});
    stage().Stop();
    EXPECT_FALSE(m.enabled());
    // The next level takes the same pooled object and readies it again.
    Monster& again = m;
    again.SetMonsterInfo(m.model, {6, 0, 6});
    EXPECT_TRUE(again.enabled());
    snake->StartMove();
    snake->Stop();
    // The first bite lands at once and takes the segment from 3 to 2; the second comes at 2 s and
    // leaves 1, which 2.1 s is just long enough to show.
    again.BiteSnake(Body(1));
    s.ctx.Simulate(2.1);
    EXPECT_FLOAT_EQ(Body(1).CurrentHP(), 1) << "the bite timer runs: two bites";
    // Leaving the level hands biting monsters straight back; reused, it roams again.
    stage().DestoryAllAttackMonster();
    again.gameObject().SetActive(true);  // as the pool's GetMonster does
    again.SetMonsterInfo(m.model, {6, 0, 6});
    s.ctx.Simulate(0.2);
    // A bite command left over from the previous use would still be at the front here.
    EXPECT_NE(Running(again), "BiteUnitCmd");
}

// Two deaths, one cut short by leaving the game and one left to run. The leave event comes 0.1 s
// into the first burst, ahead of the vibration due at 0.2 s, and the 0.5 s after it give an
// uncancelled vibration time to be counted.
TEST_F(MonsterTest, LeavingRightAfterADeathCancelsTheVibrationAndReturnsTheBurst) {
    int vibrations = 0;
    Tools::GetState().vibrate = [&](const std::string&, const std::string&) { ++vibrations; };
    std::size_t dieEffects = ObjectPool::Instance().FreeCount("effect/die");
    // kKill is far above the germ's 9 hit points, so a single hit is enough.
    s.SpawnMonster("germ", "small", 9, 1, {4, 0, 4}).BeCircled(kKill);
    s.ctx.Simulate(0.1);
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/die"), dieEffects) << "back at once";
    s.ctx.Simulate(0.5);
    EXPECT_EQ(vibrations, 0);
    // Without leaving, the burst vibrates 0.2 s after it began.
    s.SpawnMonster("germ", "small", 9, 1, {4, 0, 4}).BeCircled(kKill);
    s.ctx.Simulate(0.3);
    EXPECT_EQ(vibrations, 1);
}

// Each biter keeps its own tally from the segment's full 3, and the segment shows the lower one.
// With a starting at 0 s and b at 0.5 s, a's tally is 2, 1, 0 at 0, 2 and 4 s, and b's is 2, 1 at
// 0.5 and 2.5 s. A single shared count would already be at 0 by 2 s.
TEST_F(MonsterTest, TwoBitersCountDownOnTheirOwnAndTheLowerTallyKills) {
    GrowAndHold(4);
    SnakeBody& victim = Body(2);
    // The two start 3 units off on opposite sides; the bite itself brings a germ to 1 unit from
    // the segment.
    Monster& a = s.SpawnMonster("germ", "small", 9, 1, victim.Position() + Vector3{3, 0, 0});
    Monster& b = s.SpawnMonster("germ", "small", 9, 1, victim.Position() + Vector3{-3, 0, 0});
    a.BiteSnake(victim);
    EXPECT_FLOAT_EQ(victim.CurrentHP(), 2) << "the first bite lands at once";
    EXPECT_TRUE(a.isBiteing);
    EXPECT_EQ(a.transform().parent(), &victim.transform());
    EXPECT_NEAR(Vector3::Distance(a.transform().position(), victim.Position()), 1, 1e-4f);
    // A latched germ is carried along as a child of the segment, so physics must neither push it
    // nor let it collide.
    EXPECT_TRUE(a.rigidbody()->isKinematic());
    EXPECT_FALSE(a.collider()->enabled());
    s.ctx.Simulate(0.5);
    b.BiteSnake(victim);
    EXPECT_FLOAT_EQ(victim.CurrentHP(), 2) << "b counts from full: 2, not 1";
    EXPECT_NE(a.isRight, b.isRight) << "one on each side";
    EXPECT_EQ(stage().AttackMonsterCount(), 2);
    EXPECT_EQ(victim.BiteMonsters().size(), 2u);
    s.ctx.Simulate(1.6);  // a's second bite (t = 2)
    EXPECT_FLOAT_EQ(victim.CurrentHP(), 1);
    s.ctx.Simulate(0.5);  // b's second bite
    EXPECT_FLOAT_EQ(victim.CurrentHP(), 1);
    int chain = snake->ChainLength();
    // This reaches 4.1 s: past a's third bite at 4 s, short of b's at 4.5 s. So b is let go
    // because the segment died, not because its own tally ran out.
    s.ctx.Simulate(1.5);  // a's third bite: its tally reaches 0
    EXPECT_EQ(snake->ChainLength(), 2) << "the chain ends before the dead body (was " << chain << ")";
    EXPECT_FALSE(a.isBiteing);
    EXPECT_FALSE(b.isBiteing);
    // The biters are released, not hurt: a still has its 9 hit points and hangs under the level
    // again.
    EXPECT_FLOAT_EQ(a.hp, 9);
    EXPECT_EQ(a.transform().parent(), &level->transform());
    EXPECT_EQ(victim.GetState(), SnakeBodyState::Hit);
    EXPECT_EQ(stage().AttackMonsterCount(), 0);
}

// A hit of 0 frees a biter without costing it hit points, so the release can be tested alone. All
// that the latch changed has to be undone: body, collider, height, target and the segment's hit
// points.
TEST_F(MonsterTest, LettingGoUnharmedLeavesItLooseAndHarmlessForTwoSeconds) {
    GrowAndHold(3);
    SnakeBody& body = Body(1);
    Monster& m = s.SpawnMonster("germ", "small", 9, 1, body.Position() + Vector3{3, 0, 0});
    m.BiteSnake(body);
    ASSERT_TRUE(m.isBiteing);
    m.BeCircled(0);
    EXPECT_FLOAT_EQ(m.hp, 9);
    EXPECT_FALSE(m.isBiteing);
    EXPECT_FALSE(m.rigidbody()->isKinematic());
    EXPECT_TRUE(m.collider()->enabled()) << "walls must hold it";
    EXPECT_FLOAT_EQ(m.transform().position().y, m.monsterSacle * 0.5f);
    EXPECT_EQ(m.TargetSegment(), nullptr);
    EXPECT_TRUE(body.BiteMonsters().empty());
    EXPECT_FLOAT_EQ(body.CurrentHP(), 3) << "healed when its biter let go";
    // Touching the snake starts no bite for two seconds.
    engine::Collider& touched = *body.GetComponent<engine::Collider>();
    // The two touches come 1.9 s and 2.1 s after the release, on either side of the two-second
    // wait.
    s.ctx.Simulate(1.9);
    m.OnTriggerEnter(touched);
    EXPECT_FALSE(m.isBiteing);
    s.ctx.Simulate(0.2);
    if (!m.isBiteing) m.OnTriggerEnter(touched);  // it may have touched by itself meanwhile
    EXPECT_TRUE(m.isBiteing);
}

// OnTriggerEnter is called directly, so each refusal is tested without waiting for physics to
// bring the bodies together. Each condition is put back before the next one is tried.
TEST_F(MonsterTest, TouchBitesOnlyANormalSegmentOfALiveSnakeAndInvincibilityKills) {
    GrowAndHold(3);
    Monster& m = s.SpawnMonster("germ", "small", 9, 1, {5, 0, 5});
    SnakeBody& body = Body(1);
    engine::Collider& bodyCollider = *body.GetComponent<engine::Collider>();

    body.SwitchState(SnakeBodyState::CreateBorn);
    m.OnTriggerEnter(bodyCollider);
    EXPECT_FALSE(m.isBiteing) << "a body still being born is not bitten";
    body.SwitchState(SnakeBodyState::Normal);
    // Folding is held in the snake and in its head, so both are set and cleared together.
    snake->IsFolding = true;
    snake->GetSnakeHead()->SetFolding(true);
    m.OnTriggerEnter(*snake->GetSnakeHead()->GetComponent<engine::Collider>());
    EXPECT_FALSE(m.isBiteing) << "a folding head is not bitten";
    snake->GetSnakeHead()->SetFolding(false);
    snake->IsFolding = false;
    m.OnTriggerEnter(bodyCollider);
    EXPECT_TRUE(m.isBiteing);
    // Lets the first germ go alive; it is the one monster still counted at the end.
    m.BeCircled(0);

    Monster& other = s.SpawnMonster("germ", "small", 9, 1, {-5, 0, 5});
    // The effect is set up by hand instead of through a pick-up, so that the kill comes from the
    // touch and not from what a pick-up does to monsters.
    auto& invincible = snake->gameObject().AddComponent<InvincibleProp>();
    invincible.isTake = true;
    invincible.time = 100;
    other.OnTriggerEnter(bodyCollider);
    EXPECT_FLOAT_EQ(other.hp, 0) << "touching an invincible snake kills";
    EXPECT_EQ(other.awardStar->scatterCount, 1);
    EXPECT_EQ(stage().MonsterCount(), 1);
}

// Follows one germ through a whole hunt by the command it runs: LinePatrolCmd out of reach, no
// TrackTargetCmd near a folding snake, TrackTargetCmd once the fold is over, and BiteUnitCmd after
// contact.
TEST_F(MonsterTest, AGermChasesTheNearestSegmentLatchesOnAndNeverChasesAFoldingSnake) {
    GrowAndHold(4);
    // High enough that bites end no segment while the hunt is being watched.
    snake->GetSnakeCongfig().HP = 1000;
    Vector3 head = snake->GetSnakeHead()->Position();
    // Far from the snake (tracker radius 8): it patrols.
    Monster& m = s.SpawnMonster("germ", "small", 9, 1, {head.x > 0 ? -9.0f : 9.0f, 0, 9});
    s.ctx.Simulate(0.2);
    EXPECT_EQ(Running(m), "LinePatrolCmd");
    // Within reach of a folding snake: no chase.
    m.rigidbody()->SetPosition(head + Vector3{4, 0.5f, 0});
    snake->IsFolding = true;
    snake->GetSnakeHead()->SetFolding(true);
    s.ctx.Simulate(0.5);
    EXPECT_NE(Running(m), "TrackTargetCmd");
    EXPECT_FALSE(m.isBiteing);
    // The same spot once the fold is over: it chases, touches the head and bites.
    snake->GetSnakeHead()->SetFolding(false);
    snake->IsFolding = false;
    // Placed again because the germ was free to move during the 0.5 s just simulated.
    m.rigidbody()->SetPosition(head + Vector3{4, 0.5f, 0});
    s.ctx.Simulate(0.1);
    EXPECT_EQ(Running(m), "TrackTargetCmd");
    // Contact depends on the germ's own movement, so the wait has no fixed length, but 150 frames
    // is the most a chase may take.
    for (int i = 0; i < 150 && !m.isBiteing; ++i) s.ctx.Frames(1);
    ASSERT_TRUE(m.isBiteing);
    EXPECT_EQ(m.TargetSegment(), snake->GetSnakeHead()) << "the first segment counted from the head";
    s.ctx.Simulate(0.1);
    EXPECT_EQ(Running(m), "BiteUnitCmd");
    EXPECT_LT(snake->GetSnakeHead()->CurrentHP(), 1000);
}

// The small germ is the control: it bites too but keeps its materials. The tint has to hold
// through both switches; 30 hit points at 3 a loop make ten loops, which stays at the top colour,
// red.
TEST_F(MonsterTest, BigMonstersWearTheBitingMaterialsOnlyWhileBiting) {
    GrowAndHold(3);
    // Lists renderer=material pairs in the order the search returns them, inactive children
    // included, so the expected lists must name the skin before the eyes. Materials without the
    // Materials/xijun prefix are left out.
    auto materials = [](Monster& m) {
        std::vector<std::string> names;
        for (auto* r : m.gameObject().GetComponentsInChildren<engine::RendererComponent>(true)) {
            if (r->sharedMaterial() && r->sharedMaterial()->name.rfind("Materials/xijun", 0) == 0)
                names.push_back(r->gameObject().name() + "=" + r->sharedMaterial()->name);
        }
        return names;
    };
    const std::vector<std::string> normal = {"skin=Materials/xijun_004", "eye_l=Materials/xijun_001_1",
                                             "eye_r=Materials/xijun_001_1"};
    const std::vector<std::string> biting = {"skin=Materials/xijun_004_T", "eye_l=Materials/xijun_001_1T",
                                             "eye_r=Materials/xijun_001_1T"};
    Monster& big = s.SpawnMonster("germ", "big", 30, 1, {5, 0, 5});
    Monster& small = s.SpawnMonster("germ", "small", 30, 1, {-5, 0, 5});
    EXPECT_EQ(materials(big), normal);
    big.BiteSnake(Body(1));
    small.BiteSnake(Body(2));
    EXPECT_EQ(materials(big), biting);
    EXPECT_EQ(materials(small), normal);
    ExpectColor(SkinColor(big), *engine::Color::ParseHtml("#FF0000"), "tinted again after the switch");
    big.BeCircled(0);
    EXPECT_EQ(materials(big), normal);
    ExpectColor(SkinColor(big), *engine::Color::ParseHtml("#FF0000"), "tinted again after switching back");
}

}  // namespace

namespace {

// Releases a biter beyond the fence line and watches it for 720 frames. The raised hit points keep
// the segment alive, so the germ is let go by the call and not by the segment's death.
TEST_F(MonsterTest, AfterLettingGoAMonsterStaysInsideTheArena) {
    GrowAndHold(4);
    snake->GetSnakeCongfig().HP = 1000;
    Monster& m = s.SpawnMonster("germ", "small", 9, 1, Body(2).Position() + Vector3{3, 0, 0});
    m.BiteSnake(Body(2));
    s.ctx.Simulate(1.0);
    // A segment hugging the west fence holds its biter one unit further out: inside the fence.
    float half = level->levelSize.x * 0.5f;
    Vector3 at = m.transform().position();
    // This is 0.8 past the west edge while the check below allows 0.5, so the germ must be brought
    // back by the first frame.
    m.transform().SetPosition({-half - 0.8f, at.y, at.z});
    m.BeCircled(0);
    // Loose again it faces away from the segment, outward; the walls must keep it in.
    for (int i = 0; i < 12 * 60; ++i) {
        s.ctx.Frames(1);
        Vector3 p = m.transform().position();
        // Checked on each frame, so a germ that slips out and wanders back in is still caught.
        // Both axes use half of levelSize.x as their bound.
        ASSERT_LT(std::abs(p.x), half + 0.5f) << "left the arena after " << i << " frames";
        ASSERT_LT(std::abs(p.z), half + 0.5f) << "left the arena after " << i << " frames";
    }
}

}  // namespace

namespace {

TEST_F(MonsterTest, BitersByAFenceTakePlacesOfTheirOwnAndALoopLetsThemGoInside) {
    GrowAndHold(4);
    snake->GetSnakeCongfig().HP = 1000;
    // A body running north along the west fence; three germs bite it from the fence side.
    const float half = level->levelSize.x * 0.5f;
    SnakeBody& body = Body(2);
    body.transform().SetPositionAndRotation({-half + 0.7f, 0.6f, 0}, engine::Quaternion::identity());
    const Vector3 at = body.Position();
    std::vector<Monster*> biters;
    for (const char* size : {"small", "middle", "big"}) {
        Monster& m = s.SpawnMonster("germ", size, 30, 1, at + Vector3{-0.5f, 0, 0});
        m.BiteSnake(body);
        ASSERT_TRUE(m.isBiteing) << size;
        EXPECT_FALSE(m.isRight) << size << " bites from the fence side";
        biters.push_back(&m);
    }
    EXPECT_NEAR(Vector3::Distance(biters[0]->transform().position(), at), 1, 1e-4f)
        << "the first one unit out";
    for (std::size_t i = 0; i < biters.size(); ++i) {
        for (std::size_t j = i + 1; j < biters.size(); ++j) {
            EXPECT_GT(Vector3::Distance(biters[i]->transform().position(), biters[j]->transform().position()),
                      0.5f)
                << "biters " << i << " and " << j << " share a place";
        }
    }
    body.CircleDropMonster();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        s.ctx.Frames(1);
        for (Monster* m : biters) {
            const Vector3 p = m->transform().position();
            ASSERT_LE(std::abs(p.x), half) << m->name() << " past a fence after " << frame << " frames";
            ASSERT_LE(std::abs(p.z), half) << m->name() << " past a fence after " << frame << " frames";
        }
    }
}

TEST_F(MonsterTest, ALooseGermPushedPastAFenceIsPutBackInsideAtOnce) {
    GrowAndHold(3);
    const float half = level->levelSize.x * 0.5f;
    Monster& m = s.SpawnMonster("germ", "middle", 30, 1, {0, 0, 4});
    m.rigidbody()->SetPosition({half + 0.4f, m.transform().position().y, 4});
    m.rigidbody()->SetVelocity({20, 0, 0});
    const auto steps = s.ctx.time().fixedStepCount;
    while (s.ctx.time().fixedStepCount == steps) s.ctx.Frames(1);
    const Vector3 p = m.transform().position();
    EXPECT_FLOAT_EQ(p.x, half - m.monsterSacle * 0.6f) << "the nearest point inside, by its size";
    EXPECT_NEAR(p.z, 4, 0.05f);
    EXPECT_EQ(m.rigidbody()->velocity().magnitude(), 0.0f) << "its push outward is gone";
}

}  // namespace
