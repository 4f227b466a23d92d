#include <gtest/gtest.h>

#include "core/config/SnakeConfig.h"
#include "elements/monster/MonsterFixture.h"
#include "elements/monster/MonsterSkillRegistry.h"
#include "elements/props/InvincibleProp.h"
#include "elements/props/PropManager.h"
#include "elements/skills/MonsterBomb.h"
#include "elements/skills/MonsterSplit.h"
#include "elements/stars/AwardStar.h"
#include "engine/render/AnimationClip.h"
#include "engine/time/Time.h"
#include "snake/SnakeHead.h"
#include "tables/MonsterSkills.h"

using engine::Vector3;

namespace {

using MonsterSkillTest = MonsterFixture;

TEST_F(MonsterSkillTest, AHugeSplitterEndsAsEightSmallsWithTheFirstRowAndOnlyTheyGiveStars) {
    Monster& huge = s.SpawnMonster("splitter", "huge", 26, 4.11f, {0, 0, 6}, 3);
    std::vector<int> props;
    std::vector<Monster*> parents{&huge};
    int parentStars = 0;
    // Works through the splitting monsters as a stack. Each split yields two children, so one huge
    // gives 2, then 4, then 8 smalls: seven parents are circled and the smalls are left alone.
    while (!parents.empty()) {
        Monster* m = parents.back();
        parents.pop_back();
        // A parent with stars of its own still gives none: only the smalls scatter.
        m->awardStar->starCount = 5;
        m->awardStar->scatterCount = 0;
        m->OnGenerateProp.Add([&](Vector3, int id) { props.push_back(id); });
        // Taken before the circling so that the count can still be read through it afterwards.
        engine::Ref<AwardStar> stars(m->awardStar.Get());
        // Snapshot used to tell the children apart: a monster that is on the stage after the call
        // but not in this list came from this split.
        std::vector<Monster*> before = stage().GetAllMoster();
        m->BeCircled(kKill);
        parentStars += stars->scatterCount;
        for (Monster* child : stage().GetAllMoster()) {
            if (std::find(before.begin(), before.end(), child) != before.end()) continue;
            EXPECT_FLOAT_EQ(child->hp, 26) << child->name() << ": the parent's table hit points";
            EXPECT_FLOAT_EQ(child->ap, 4.11f);
            EXPECT_EQ(child->propID, -1);
            if (child->name() != "monster_splitter_small") parents.push_back(child);
        }
    }
    std::vector<Monster*> left = stage().GetAllMoster();
    ASSERT_EQ(left.size(), 8u);
    for (Monster* m : left) EXPECT_EQ(m->name(), "monster_splitter_small");
    EXPECT_EQ(parentStars, 0);
    // Seven entries for seven parents, as a parent without a prop still raises the event with -1.
    // The huge is circled first, so its 3 leads.
    EXPECT_EQ(props, (std::vector<int>{3, -1, -1, -1, -1, -1, -1}))
        << "the huge's prop, none for the children";
    left.front()->BeCircled(kKill);
    EXPECT_EQ(stage().MonsterCount(), 7) << "a small does not split";
}

TEST_F(MonsterSkillTest, SplittingBeatsExploding) {
    Vector3 head = snake->GetSnakeHead()->Position();
    Monster& m = s.SpawnMonster("splitter", "big", 26, 1, head + Vector3{0.8f, 0, 0});
    m.gameObject().AddComponent<MonsterBomb>();
    m.InitMonsterSkill();
    ASSERT_TRUE(m.HasSkill<MonsterBomb>() && m.HasSkill<MonsterSplit>());
    std::size_t blasts = ObjectPool::Instance().FreeCount("effect/bomb");
    m.BeCircled(kKill);
    s.ctx.Simulate(1.0);
    EXPECT_EQ(stage().MonsterCount(), 2);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/bomb"), blasts);
    EXPECT_FALSE(snake->IsDead);
}

TEST_F(MonsterSkillTest, ABomberExplodesAfterItsClipAndKillsTheNearestSegmentUnlessInvincible) {
    float clip = engine::AnimationClip::Find("pulse")->length;
    const std::size_t stock = ObjectPool::Instance().FreeCount("effect/bomb");
    // The invincible pass has to come first: the plain pass kills the snake, and nothing could be
    // learned from a blast after that.
    for (bool invincible : {true, false}) {
        SCOPED_TRACE(invincible ? "invincible" : "plain");
        if (invincible) {
            auto& prop = snake->gameObject().AddComponent<InvincibleProp>();
            prop.isTake = true;
            prop.time = 100;
        }
        Vector3 head = snake->GetSnakeHead()->Position();
        Monster& m = s.SpawnMonster("bomber", "small", 26, 1, head + Vector3{1, 0, 0});
        // Read anew in each pass, so a blast from the first pass that is still out does not upset
        // the count of the second.
        std::size_t blasts = ObjectPool::Instance().FreeCount("effect/bomb");
        m.BeCircled(kKill);
        EXPECT_EQ(stage().MonsterCount(), 1) << "it waits for its clip";
        s.ctx.Simulate(clip * 0.5);
        m.BeCircled(kKill);  // a second loop meanwhile changes nothing
        // Together with the half clip above this reaches 0.1 s past the clip's end, measured from
        // the first circling. A timer restarted by the second circling would be only half a clip
        // plus 0.1 s old.
        s.ctx.Simulate(clip * 0.5 + 0.1);
        EXPECT_EQ(stage().MonsterCount(), 0);
        EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/bomb"), blasts - 1) << "one blast";
        EXPECT_EQ(snake->IsDead, !invincible);
        if (invincible) snake->GetComponent<InvincibleProp>()->isTake = false;
    }
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the head's death paused the game";
    // Time scaled by zero stands still, so the effects could not run out during the seconds
    // simulated next.
    engine::Time::SetTimeScale(1);
    s.ctx.Simulate(3.1);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/bomb"), stock) << "both blasts went back to the pool";
}

TEST_F(MonsterSkillTest, EverySkillWordOfTheTableGivesTheMonsterASkillItFinds) {
    for (std::string_view word : Tables::kMonsterSkills) {
        SCOPED_TRACE(word);
        Monster& m = s.SpawnMonster("germ", "small", 26, 1, {5, 0, 5});
        m.InitMonsterSkill();
        ASSERT_FALSE(m.HasSkill<MonsterSkillBehaviour>()) << "a germ has none";
        const bool attached = MonsterSkillRegistry::Instance().AttachTo(word, m.gameObject());
        m.InitMonsterSkill();
        EXPECT_EQ(attached, word != "none") << "registered by RegisterSkillComponents";
        EXPECT_EQ(m.HasSkill<MonsterSkillBehaviour>(), word != "none");
        m.DestoryMonster();
    }
}

TEST_F(MonsterSkillTest, SpeedBitersShareOneSlowDownFactor) {
    GrowAndHold(4);
    PropManager& props = PropManager::Instance();
    // Puts the speed back to its base value, which the products below rely on.
    props.SnakeSpeedList();
    SnakeConfig& config = snake->GetSnakeCongfig();
    ASSERT_FLOAT_EQ(config.Speed, 6) << "the speed skill's value at level 1";
    Monster& a = s.SpawnMonster("sticky", "small", 26, 0.1f, {6, 0, 6});
    Monster& b = s.SpawnMonster("sticky", "small", 26, 0.1f, {-6, 0, 6});
    a.BiteSnake(Body(1));
    b.BiteSnake(Body(3));
    // The factor is applied once for two biters: 6 * 0.66 = 3.96, where applying it twice would
    // give about 2.61.
    EXPECT_FLOAT_EQ(config.Speed, 6 * 0.66f);
    EXPECT_EQ(props.GetSpeedList().size(), 2u);
    // Zero damage ends the bite without killing the monster, which is why `a` can bite again
    // further down.
    a.BeCircled(0);
    EXPECT_TRUE(b.isBiteing);
    EXPECT_FLOAT_EQ(config.Speed, 6) << "one factor for every speed monster";
    b.BeCircled(0);
    // The second release must not undo the factor again, which would push the speed to 6 / 0.66,
    // about 9.09.
    EXPECT_FLOAT_EQ(config.Speed, 6);
    // A new game starts from the base speed even if a level was left mid-bite.
    a.BiteSnake(Body(1));
    props.SnakeSpeedList();
    EXPECT_FLOAT_EQ(config.Speed, 6);
}

}  // namespace
