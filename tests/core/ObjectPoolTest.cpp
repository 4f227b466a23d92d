#include <gtest/gtest.h>

#include "core/pool/ObjectPool.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"

namespace {

/// An effect the pool has no word for: it records what it was started with and goes back
/// through the generic return when ended.
class SparkEffect : public engine::Component, public PooledEffect {
public:
    std::string_view TypeName() const override { return "SparkEffect"; }
    void OnTakenFromPool(const PoolRequest& request) override {
        ++starts;
        last = request;
    }
    void EndEffect() override {
        gameObject().SetActive(false);
        ObjectPool::Instance().Return(&gameObject());
    }
    int starts = 0;
    PoolRequest last;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The templates must be written before Init, which copies them into stock. A pool key can
    // differ from its template's file name: "stone" is filled from normal_stone.json.
    void SetUp() override {
        assets.Write("SceneObject/Monster/MonsterUseing/monster_germ_small.json",
                     R"({"name": "monster_germ_small"})");
        assets.Write("SceneObject/Star/star.json", R"({"name": "star"})");
        assets.Write("SceneObject/Stone/normal_stone.json", R"({"name": "normal_stone"})");
        assets.Write("Effect/bomb.json", R"({"name": "bomb"})");
        assets.Write("Effect/eat_tail.json", R"({"name": "eat_tail"})");
        assets.Write("SceneObject/LevelPassGo/LevelPassGo.json", R"({"name": "LevelPassGo"})");
        ObjectPool::Instance().Init();
    }
    // Declared before assets, so it is built first and destroyed last.
    TestContext ctx;
    TempAssets assets;
};

}  // namespace

TEST_F(ObjectPoolTest, PrewarmLeavesStockAndCapsWhatEffectsKeep) {
    auto& pool = ObjectPool::Instance();
    EXPECT_EQ(pool.FreeCount("monster_germ_small"), 20u);
    EXPECT_EQ(pool.FreeCount("star"), 20u);
    EXPECT_EQ(pool.FreeCount("stone"), 5u);
    EXPECT_EQ(pool.FreeCount("effect/die"), 6u);
    EXPECT_EQ(pool.FreeCount("effect/eat_tail"), 15u);
    // Kinds without a template are skipped with a warning, not an error.
    EXPECT_EQ(pool.FreeCount("effect/bron"), 0u);
    EXPECT_GT(engine::Log::WarningCount(), 0u);
    ctx.Frames(1);  // destroys the effects beyond their caps
    std::size_t objects = ctx.scene().ObjectCount();
    // The first 20 spawns of a kind make no new copies.
    for (int i = 0; i < 20; ++i) ASSERT_NE(pool.GetMonster("monster_germ_small"), nullptr);
    // The twenty spawns used exactly the prewarmed stock, so the object count has not moved and
    // nothing is left free.
    EXPECT_EQ(ctx.scene().ObjectCount(), objects);
    EXPECT_EQ(pool.FreeCount("monster_germ_small"), 0u);
}

// Twenty of the 27 monsters come from stock and seven are new. They go back in order, so the first
// 26 are kept and the last one exceeds the cap.
TEST_F(ObjectPoolTest, TheTwentySeventhMonsterReturnedIsDestroyed) {
    auto& pool = ObjectPool::Instance();
    // Refs rather than raw pointers, because a Ref can still be tested after its object has been
    // destroyed.
    std::vector<engine::Ref<engine::GameObject>> out;
    for (int i = 0; i < 27; ++i) out.emplace_back(pool.GetMonster("monster_germ_small"));
    for (auto& m : out) pool.DestoryMonster(m.Get());
    ctx.Frames(1);
    EXPECT_EQ(pool.FreeCount("monster_germ_small"), 26u);
    EXPECT_FALSE(out.back());
    EXPECT_TRUE(out.front());
    EXPECT_FALSE(out.front()->activeSelf());
    EXPECT_EQ(out.front()->transform().position(), pool.endPos);
    EXPECT_EQ(out.front()->transform().parent(), pool.monstertParent());
}

// One star taken leaves 19 of 20. Queuing it twice would give 21, and two later callers could
// receive the same star.
TEST_F(ObjectPoolTest, AStarReturnedTwiceIsQueuedOnce) {
    auto& pool = ObjectPool::Instance();
    engine::GameObject* star = pool.GetStar("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(pool.FreeCount("star"), 19u);
    pool.DestoryStar(star);
    pool.DestoryStar(star);
    EXPECT_EQ(pool.FreeCount("star"), 20u);
}

// While the gate is shown, a second request returns the same object and ignores the new position.
// Once it has been handed back and hidden, the next request places it again.
TEST_F(ObjectPoolTest, TheGateIsMadeOnceAndNotMovedWhileShown) {
    auto& pool = ObjectPool::Instance();
    engine::GameObject* a = pool.GetLevelPass({1, 0, 2});
    engine::GameObject* b = pool.GetLevelPass({5, 0, 5});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->transform().position(), engine::Vector3(1, 0, 2));
    pool.DestoryLevelPass(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.GetLevelPass({5, 0, 5})->transform().position(), engine::Vector3(5, 0, 5));
}

TEST_F(ObjectPoolTest, ATemplateNeverSeenIsPooledByItsPathThroughTheInterface) {
    engine::ComponentRegistry::Instance().Register<SparkEffect>("SparkEffect");
    assets.Write("Effect/spark.json", R"({"name": "spark", "components": [{"type": "SparkEffect"}]})");
    auto& pool = ObjectPool::Instance();
    engine::GameObject* go = pool.Get("Effect/spark", {{1, 2, 3}, 4, {5, 6, 7}});
    ASSERT_NE(go, nullptr);
    auto* spark = go->GetComponent<SparkEffect>();
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), pool.effectParent());
    EXPECT_EQ(go->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(spark->starts, 1);
    EXPECT_EQ(spark->last.size, 4);
    EXPECT_EQ(spark->last.target, engine::Vector3(5, 6, 7));

    spark->EndEffect();
    EXPECT_EQ(pool.FreeCount("Effect/spark"), 1u);
    EXPECT_EQ(go->transform().position(), pool.endPos);
    EXPECT_EQ(pool.Get("Effect/spark", {{0, 0, 9}}), go) << "handed out again, not copied";
    EXPECT_EQ(spark->starts, 2);
    EXPECT_EQ(go->transform().position(), engine::Vector3(0, 0, 9));

    // Beyond the cap a returned one is destroyed.
    std::vector<engine::Ref<engine::GameObject>> out{go};
    for (std::size_t i = 0; i < ObjectPool::kDefaultCap; ++i) out.emplace_back(pool.Get("Effect/spark"));
    for (auto& r : out) r->GetComponent<SparkEffect>()->EndEffect();
    ctx.Frames(1);
    EXPECT_EQ(pool.FreeCount("Effect/spark"), ObjectPool::kDefaultCap);
    EXPECT_FALSE(out.back());
}

TEST_F(ObjectPoolTest, MissingTemplatesAndStrangersAreErrors) {
    auto& pool = ObjectPool::Instance();
    const std::size_t errors = engine::Log::ErrorCount();
    EXPECT_EQ(pool.Get("Effect/nothing_here"), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);  // the load, then the pool
    auto& stranger = ctx.CreateObject("stranger");
    pool.Return(&stranger);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
    EXPECT_TRUE(stranger.activeSelf()) << "left alone";
}
