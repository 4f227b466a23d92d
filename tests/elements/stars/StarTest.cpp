#include <gtest/gtest.h>

#include "core/pool/ObjectPool.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageTestContext.h"
#include "elements/ground/GroundTile.h"
#include "elements/stars/AwardStar.h"
#include "elements/stars/Flower.h"
#include "elements/stars/Star.h"
#include "elements/stars/StarFallComponent.h"
#include "elements/stone/Stone.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/Checked.h"

namespace {

// Corners of a loop around `p` on the ground, listed in order round the edge so that they form a
// simple polygon. For p = (4, 0, -4) and r = 1 they are (3, -5), (5, -5), (5, -3) and (3, -3) in x
// and z; the height of `p` is dropped.
std::vector<engine::Vector3> Square(engine::Vector3 p, float r) {
    return {{p.x - r, 0, p.z - r}, {p.x + r, 0, p.z - r}, {p.x + r, 0, p.z + r}, {p.x - r, 0, p.z + r}};
}

/// Level 1 loaded with the pool stocked; stars, stones and flowers come from the shipped templates.
class GroundElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
        // Loaded last, once the context has started and the pool has its stock.
        ASSERT_NE(s.Load(1), nullptr);
    }
    StageManager& stage() { return StageManager::GetInstance(); }
    int Coins() { return RewardManager::GetInstance().GetRewardCount(); }

    /// A star thrown at `at`, left to come to rest.
    Star& RestingStar(engine::Vector3 at) {
        engine::GameObject* go = ObjectPool::Instance().GetStar("star");
        Star* star = go->GetComponent<Star>();
        // Thrown from one unit above with a sideways push along +x, so the star need not rest
        // exactly at `at`. Tests that enclose it use its actual position.
        star->StartFall(at + engine::Vector3{0, 1, 0}, {1, 0, 0});
        // Steps frame by frame and stops as soon as the star rests; the cap of 240 frames keeps a
        // star that never settles from hanging the test, and the expectation below then reports
        // it.
        for (int i = 0; i < 240 && !star->starFallComponent->IsStop(); ++i) s.ctx.Frames(1);
        EXPECT_TRUE(star->starFallComponent->IsStop());
        return *star;
    }
    // Makes a new tagged object on every call, so two calls stand for two separate contacts. It
    // sits 50 units up, away from the ground, because the tests deliver the contact by calling
    // `OnTriggerEnter` themselves.
    engine::Collider& HeadCollider() {
        engine::GameObject& head = s.ctx.CreateObject("head", {0, 50, 0});
        head.SetTag("Head");
        return head.AddComponent<engine::SphereCollider>();
    }

    StageTestContext s;
};

}  // namespace

TEST_F(GroundElementsTest, AStarTouchedAndEnclosedInOneStepCountsOnceThenShrinksBackToThePool) {
    Star& star = RestingStar({4, 0, -4});
    const std::size_t freeStars = ObjectPool::Instance().FreeCount("star");
    const std::size_t freeSparkles = ObjectPool::Instance().FreeCount("effect/get_star");
    ASSERT_EQ(SpawnManager::Instance().StarCount(), 1);
    ASSERT_EQ(stage().SpawnCircleCount(), 1);

    star.OnTriggerEnter(HeadCollider());
    stage().OnCircle(Square(star.transform().position(), 1));
    star.OnTriggerEnter(HeadCollider());
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(RewardManager::GetInstance().GetDoubleHit(), 1) << "counted into the combo, with no HUD";
    EXPECT_EQ(stage().SpawnCircleCount(), 0) << "a collected star leaves the enclosure list";
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/get_star"), freeSparkles - 1) << "the sparkle";
    EXPECT_FLOAT_EQ(star.SpinSpeed(), 1080);

    s.ctx.Simulate(0.3);
    EXPECT_LT(star.transform().localScale().x, 1.0f) << "shrinking";
    EXPECT_GT(star.transform().localScale().x, 0.1f);
    s.ctx.Simulate(0.3);
    EXPECT_FALSE(star.gameObject().activeSelf());
    EXPECT_EQ(SpawnManager::Instance().StarCount(), 0);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("star"), freeStars + 1);
    s.ctx.Simulate(3);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/get_star"), freeSparkles) << "the sparkle returns";
    EXPECT_EQ(Coins(), 1);
}

TEST_F(GroundElementsTest, AnUncollectedStarVanishesFifteenSecondsAfterItsThrowEvenAtRest) {
    Star& star = RestingStar({-4, 0, 4});
    const std::size_t freeStars = ObjectPool::Instance().FreeCount("star");
    // Simulates up to 14.8 s on the context's clock, subtracting the time the star spent coming to
    // rest: if that took 2 s, 12.8 s remain. The next 0.4 s lead to 15.2 s, so the two checks
    // bracket the fifteen seconds.
    s.ctx.Simulate(14.8 - s.ctx.time().time);  // the throw was at the start
    EXPECT_TRUE(star.gameObject().activeSelf());
    s.ctx.Simulate(0.4);
    EXPECT_FALSE(star.gameObject().activeSelf());
    EXPECT_EQ(SpawnManager::Instance().StarCount(), 0);
    EXPECT_EQ(stage().SpawnCircleCount(), 0);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("star"), freeStars + 1);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(GroundElementsTest, AScatterFansTheStarsOutEvenlyAndAnEmptyOneThrowsNothing) {
    engine::GameObject& dropper = s.ctx.CreateObject("dropper");
    AwardStar& award = dropper.AddComponent<AwardStar>();
    // With all counts at zero the call returns without throwing, and it does not count as a
    // scatter either.
    award.ShowStar({0, 1, 0});
    EXPECT_EQ(SpawnManager::Instance().StarCount(), 0);
    EXPECT_EQ(award.scatterCount, 0);

    award.starCount = 2;
    award.star_blueCount = 1;
    award.whiteCount = 1;
    award.ShowStar({0, 1, 0});
    // The three kinds share one fan: 2 + 1 + 1 = 4 stars, and 360 / 4 = 90 degrees between
    // neighbours.
    EXPECT_FLOAT_EQ(award.perAngle, 90);
    ASSERT_EQ(SpawnManager::Instance().StarCount(), 4);
    s.ctx.Simulate(0.5);
    // Thrown along +x turned by 0, 90, 180 and 270 degrees: one star in each quarter.
    int quarters[4] = {};
    for (const auto& ref : SpawnManager::Instance().allStar) {
        engine::Vector3 p = ref->transform().position();
        // Makes sure each star has moved clearly away from the centre; close to it the choice of
        // quarter would mean nothing.
        ASSERT_GT(p.x * p.x + p.z * p.z, 0.1f);
        // The larger of |x| and |z| picks the axis and its sign picks the side: 0 is +x, 1 is -z,
        // 2 is -x and 3 is +z. A star at x = 0.1, z = -2 falls in quarter 1, matching a turn of +x
        // by 90 degrees about y.
        int q = std::abs(p.x) > std::abs(p.z) ? (p.x > 0 ? 0 : 2) : (p.z > 0 ? 3 : 1);
        ++quarters[q];
    }
    EXPECT_EQ(quarters[0] + quarters[1] + quarters[2] + quarters[3], 4);
    for (int q : quarters) EXPECT_EQ(q, 1);
}

TEST_F(GroundElementsTest, AFlowerScattersItsStarsOnlyTheFirstTimeAndAVisibleOneCannotBeEnclosed) {
    engine::GameObject* go = s.ctx.Spawn("SceneObject/Flower/flower");
    ASSERT_NE(go, nullptr);
    go->transform().SetPosition({3, 0, 3});
    Flower* flower = go->GetComponent<Flower>();
    EXPECT_FALSE(go->activeSelf()) << "hidden at creation";
    // Enclosable while hidden; once it shows, the same call returns false.
    EXPECT_TRUE(flower->CanCheckCircle());
    // The expected number comes from the template itself, so a change to the flower's star counts
    // does not break the test.
    const int stars = go->GetComponent<AwardStar>()->TotalCount();
    ASSERT_GT(stars, 0);
    stage().AddCirclable(*flower);
    stage().OnCircle(Square({3, 0, 3}, 1));
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(SpawnManager::Instance().StarCount(), stars);
    EXPECT_FALSE(flower->CanCheckCircle());
    // After `Disappear` the flower is enclosed again by both routes, through the stage's list and
    // by a direct call. Neither may scatter a second time.
    flower->Disappear();
    stage().OnCircle(Square({3, 0, 3}, 1));
    flower->BeCircled(3);
    EXPECT_EQ(SpawnManager::Instance().StarCount(), stars) << "no second scatter";
    EXPECT_EQ(go->GetComponent<AwardStar>()->scatterCount, 1);
}

TEST_F(GroundElementsTest, TilesTurnToGrassWhenEnclosedAndAGrassTileIsNotEnclosable) {
    engine::GameObject* go = s.ctx.Spawn("SceneObject/Ground/ground_tile");
    ASSERT_NE(go, nullptr);
    GroundTile* tile = go->GetComponent<GroundTile>();
    // Reads the part's own active flag, not whether its parents are active too.
    auto shown = [&](const char* part) { return go->transform().Find(part)->gameObject().activeSelf(); };
    EXPECT_EQ(tile->State(), GroundTileState::Empty);
    EXPECT_TRUE(shown("Empty"));
    EXPECT_FALSE(shown("Grass"));
    EXPECT_FALSE(shown("Burn"));

    struct Case {
        const char* what;
        GroundTileState before;
        bool enclosable;
    } cases[] = {{"empty", GroundTileState::Empty, true},
                 {"burnt", GroundTileState::Burn, true},
                 {"grass", GroundTileState::Grass, false}};
    for (const Case& c : cases) {
        // The previous case left the tile as grass, so it is cleared before the next starting
        // state is set.
        tile->Clear();
        tile->SetState(c.before);
        EXPECT_EQ(tile->CanCheckCircle(), c.enclosable) << c.what;
        // The grass case is not circled; the checks below then confirm that `SetState` alone shows
        // the right parts.
        if (c.enclosable) tile->BeCircled(3);
        EXPECT_EQ(tile->State(), GroundTileState::Grass) << c.what;
        EXPECT_TRUE(shown("Grass")) << c.what;
        EXPECT_FALSE(shown("Empty")) << c.what;
        EXPECT_FALSE(shown("Burn")) << c.what;
        // Adds up the active flags as 0 or 1, so the test accepts whichever variant was chosen but
        // insists on exactly one.
        int variants = 0;
        for (const char* v : {"Grass/grass_0", "Grass/grass_1", "Grass/grass_2"})
            variants += go->transform().Find(v)->gameObject().activeSelf();
        EXPECT_EQ(variants, 1) << c.what << ": one grass variant";
    }
    tile->BeThunderStruck();
    EXPECT_EQ(tile->State(), GroundTileState::Burn);
    EXPECT_TRUE(shown("Burn"));
    EXPECT_FALSE(shown("Grass"));
}

TEST_F(GroundElementsTest, AnEnclosedStoneBreaksReleasingWhatItHidesAndGoesBackToThePool) {
    const std::size_t freeStones = ObjectPool::Instance().FreeCount("stone");
    const std::size_t freeBreaks = ObjectPool::Instance().FreeCount("effect/stone_break");
    struct Case {
        const char* what;
        int prop;
        bool monster;
    } cases[] = {{"empty stone", -1, false}, {"germ and prop", 3, true}};
    for (const Case& c : cases) {
        engine::GameObject* go =
            ObjectPool::Instance().GetStone(&stage().GetLevel()->transform(), {5, 0, -5});
        Stone* stone = go->GetComponent<Stone>();
        MonsterDataInfo germ{"germ", "small", 9, 0.86f};
        stone->SetMonsetInfo(c.prop, c.monster ? &germ : nullptr);
        stage().AddStone(*stone);
        stage().AddCirclable(*stone);
        std::vector<std::pair<engine::Vector3, int>> props;
        stone->OnGenerateProp.Add([&](engine::Vector3 p, int id) { props.emplace_back(p, id); });
        const int monsters = stage().MonsterCount();

        stage().OnCircle(Square({5, 0, -5}, 1.5f));
        EXPECT_FALSE(go->activeSelf()) << c.what;
        EXPECT_EQ(stage().StoneCount(), 0) << c.what;
        EXPECT_EQ(stage().CirclableCount(), c.monster ? 1 : 0) << c.what << ": only the hatched monster";
        EXPECT_EQ(ObjectPool::Instance().FreeCount("stone"), freeStones) << c.what << ": back in the pool";
        ASSERT_EQ(props.size(), 1u) << c.what;
        EXPECT_EQ(props[0].second, c.prop) << c.what;
        EXPECT_EQ(stage().MonsterCount(), monsters + (c.monster ? 1 : 0)) << c.what;
        if (c.monster) {
            Monster* hatched = testsupport::Last(stage().GetAllMoster(), "monsters");
            EXPECT_EQ(hatched->name(), "monster_germ_small");
            EXPECT_NEAR(hatched->transform().position().x, 5, 1e-3);
        }
        EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/stone_break"), freeBreaks - 1) << c.what;
        s.ctx.Simulate(3.1);
        EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/stone_break"), freeBreaks) << c.what;
    }
}
