#include <gtest/gtest.h>

#include <functional>

#include "core/config/SnakeConfig.h"
#include "elements/monster/MonsterFixture.h"
#include "elements/props/ApProp.h"
#include "elements/props/InvincibleProp.h"
#include "elements/props/PropItem.h"
#include "elements/props/PropKindRegistry.h"
#include "elements/props/PropManager.h"
#include "elements/props/RangeProp.h"
#include "elements/props/SpeedProp.h"
#include "elements/props/TailSpeedProp.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeHead.h"
#include "tables/PropKinds.h"
#include "tables/propitemModel.h"
#include "units/LineMoveRigiAffect.h"

using engine::Vector3;

namespace {

/// The test's own "propitem": round values so the timings read plainly.
const std::string kPropRows =
    TableText("propid,proptype,value,durationtime,destorytime,path,direction,UIItemPath",
              "int,string,float,float,float,string,string,string",
              ",0,speed,12,10,10,SceneObject/Prop/prop_speed,up,x\r\n"
              ",1,mosterspeed,0.5,4,10,SceneObject/Prop/prop_mosterspeed,up,x\r\n"
              ",2,ap,2,10,10,SceneObject/Prop/prop_ap,up,x\r\n"
              ",3,tailspeed,40,5,10,SceneObject/Prop/prop_tailspeed,up,x\r\n"
              ",4,range,8,5,10,SceneObject/Prop/prop_range,up,x\r\n"
              ",5,invincible,1,6,10,SceneObject/Prop/prop_invincible,up,x\r\n"
              ",6,glitter,1,6,10,SceneObject/Prop/prop_speed,up,x\r\n");

/// Level 1 with the shipped monsters, the snake made and a game started (speed factors reset),
/// and the props of `kPropRows`.
class PropTest : public MonsterFixture {
protected:
    // The tables have to be filled before the base SetUp, which starts the context and loads the
    // level. The attack of 3 and fold speed of 20 set afterwards, with the speed of 5 from the
    // table, are the baselines the effects must return to.
    void SetUp() override {
        s.tables["propitem"] = kPropRows;
        s.tables["snake_skill_speed"] =
            TableText("speed_level,speed_value,speed_money", "int,float,int", ",1,5,600\r\n");
        s.tables["snake_skill_tail_speed"] =
            TableText("tail_speed_level,tail_speed_value,tail_speed_money", "int,float,int", ",1,20,600\r\n");
        MonsterFixture::SetUp();
        PropManager::Instance().SnakeSpeedList();
        config().AP = 3;
        config().FoldSpeed = 20;
    }

    PropManager& props() { return PropManager::Instance(); }
    SnakeConfig& config() { return snake->GetSnakeCongfig(); }
    /// The pick-up object released last, under the level.
    PropItem* LastProp() {
        // Inactive objects are searched too. Null means the level holds no pick-up, which a test
        // can use to show that nothing was released.
        auto items = level->gameObject().GetComponentsInChildren<PropItem>(true);
        return items.empty() ? nullptr : items.back();
    }
};

// A second pick-up restarts the timer; it is neither ignored nor added on. For range, which lasts
// 5 s, the effect must be on at 7.9 s, though the first timer would have ended at 5, and off at
// 8.1 s, though two added timers would run to 10.
TEST_F(PropTest, ARestartedEffectRunsItsFullDurationFromTheLastPickUp) {
    struct Case {
        const char* what;
        int prop;
        std::function<bool()> active;
    } cases[] = {
        {"speed", 0, [&] { return config().Speed == 12; }},
        {"tail speed", 3, [&] { return config().FoldSpeed == 40; }},
        {"range", 4, [&] { return SpawnManager::Instance().GetIsRange(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken from the row so that the waits follow the table. The 3 s between the pick-ups must
        // stay shorter than each duration used here, or the second one would start a new effect
        // instead of restarting a running one.
        const auto* row =
            Tables::ModelManager::Instance().getModel<Tables::propitemModel>("propitem", c.prop);
        const double duration = row->durationtime;
        props().TackProp(c.prop);
        EXPECT_TRUE(c.active());
        s.ctx.Simulate(3);
        props().TackProp(c.prop);
        s.ctx.Simulate(duration - 0.1);
        EXPECT_TRUE(c.active()) << "still on just before " << duration + 3 << " s";
        s.ctx.Simulate(0.2);
        EXPECT_FALSE(c.active()) << "off just after";
    }
    EXPECT_FLOAT_EQ(config().Speed, 5) << "the speed skill's value again";
    EXPECT_FLOAT_EQ(config().FoldSpeed, 20);
}

// Attack is multiplied, 3 x 2 = 6 and then 6 x 2 = 12, and the end has to go straight back to 3;
// undoing one pick-up alone would leave 6. The 10 s run from the second pick-up.
TEST_F(PropTest, TwoAttackPickUpsMultiplyTwiceThenTheSkillsAttackComesBack) {
    props().TackProp(2);
    EXPECT_FLOAT_EQ(config().AP, 6);
    s.ctx.Simulate(2);
    props().TackProp(2);
    EXPECT_FLOAT_EQ(config().AP, 12) << "base x value x value";
    s.ctx.Simulate(9.9);
    EXPECT_FLOAT_EQ(config().AP, 12);
    s.ctx.Simulate(0.2);
    EXPECT_FLOAT_EQ(config().AP, 3) << "exactly the skill's attack power";
}

// The bite factor applies on top of the pick-up's speed, 12 x 0.66 = 7.92, and comes off on its
// own, leaving 12.
TEST_F(PropTest, ASpeedPickUpDuringASpeedBiteRunsAtTheValueTimesTheBiteFactor) {
    props().OnMonsterBite();
    props().TackProp(0);
    EXPECT_FLOAT_EQ(config().Speed, 12 * 0.66f);
    props().OnMonsterStopBite();
    EXPECT_FLOAT_EQ(config().Speed, 12);
}

TEST_F(PropTest, ABouncingPropCannotBeTakenARestingOneIsTakenByTheHeadOnly) {
    const Vector3 head = snake->GetPosition();
    props().GenerateProp(head, 3);
    PropItem* item = LastProp();
    ASSERT_NE(item, nullptr);
    engine::Ref<engine::GameObject> go = &item->gameObject();
    EXPECT_FALSE(item->GetComponent<engine::SphereCollider>()->enabled());
    s.ctx.Simulate(0.3);
    ASSERT_TRUE(go);
    EXPECT_FALSE(item->IsStop());
    EXPECT_GT(item->transform().position().y, head.y) << "popped up";
    EXPECT_FALSE(props().GetEffect<TailSpeedProp>()) << "the head under it takes nothing while it bounces";

    for (int i = 0; i < 300 && go && !item->IsStop(); ++i) s.ctx.Frames(1);
    s.ctx.Frames(3);
    EXPECT_FALSE(go) << "taken once at rest";
    ASSERT_NE(props().GetEffect<TailSpeedProp>(), nullptr);
    EXPECT_TRUE(props().GetEffect<TailSpeedProp>()->GetIsTake());
    EXPECT_FLOAT_EQ(config().FoldSpeed, 40);
}

// The position is copied before the kill, since a dead germ goes back to the pool. Only x and z
// are compared because a released prop pops upwards.
TEST_F(PropTest, AMonsterCarryingAPropReleasesItsPickUpWhereItDies) {
    Monster& m = s.SpawnMonster("germ", "small", 3, 1, {5, 0, 5}, 4);
    const Vector3 at = m.transform().position();
    m.BeCircled(kKill);
    PropItem* item = LastProp();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPropID(), 4);
    // A prefix match, so anything after the template's name is accepted.
    EXPECT_EQ(item->gameObject().name().rfind("prop_range", 0), 0u) << item->gameObject().name();
    EXPECT_NEAR(item->transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(item->transform().position().z, at.z, 1e-3f);
}

// Released 6 units off on x and z from a snake that is not moving, so that time alone ends it. The
// 10 s count from coming to rest, so the wait for rest is kept apart from the 9.9 s and 0.2 s that
// follow.
TEST_F(PropTest, AnUntakenPropVanishesTenSecondsAfterComingToRest) {
    props().GenerateProp(snake->GetPosition() + Vector3{6, 0, 6}, 2);
    PropItem* item = LastProp();
    ASSERT_NE(item, nullptr);
    engine::Ref<engine::GameObject> go = &item->gameObject();
    int frames = 0;
    for (; frames < 300 && !item->IsStop(); ++frames) s.ctx.Frames(1);
    ASSERT_TRUE(item->IsStop());
    EXPECT_NEAR(item->transform().position().y, 0.86f, 0.05f) << "rests on the ground";
    EXPECT_TRUE(item->GetComponent<engine::SphereCollider>()->enabled());
    s.ctx.Simulate(9.9);
    EXPECT_TRUE(go);
    s.ctx.Simulate(0.2);
    EXPECT_FALSE(go);
    EXPECT_FLOAT_EQ(config().AP, 3) << "nobody took it";
    // The earlier prop is gone by now, so an item found here could only come from this call.
    props().GenerateProp({}, -1);
    EXPECT_EQ(LastProp(), nullptr) << "no prop below 0";
}

// Row 1 lasts 4 s, so a second pick-up at 2 s moves the end to 6 s. The slow-down must still hold
// at about 5.8 s and be over at about 6.2 s, for the early monster and the late one alike.
TEST_F(PropTest, TheMonsterSlowDownRestartsOneTimerAndCatchesMonstersSpawnedMeanwhile) {
    Monster& early = s.SpawnMonster("germ", "small", 9, 1, {5, 0, 5});
    s.ctx.Frames(2);
    auto* earlyMover = early.GetComponent<LineMoveRigiAffect>();
    ASSERT_NE(earlyMover, nullptr);
    props().TackProp(1);
    EXPECT_TRUE(props().GetIsMonseSpeed());
    EXPECT_TRUE(earlyMover->isDeBuff);
    s.ctx.Simulate(2);
    props().TackProp(1);
    Monster& late = s.SpawnMonster("germ", "small", 9, 1, {-5, 0, 5});
    s.ctx.Frames(2);
    EXPECT_TRUE(late.GetComponent<LineMoveRigiAffect>()->isDeBuff) << "slowed from its spawn";
    s.ctx.Simulate(3.8);
    EXPECT_TRUE(props().GetIsMonseSpeed()) << "4 s from the second pick-up, not the first";
    s.ctx.Simulate(0.4);
    EXPECT_FALSE(props().GetIsMonseSpeed());
    EXPECT_FALSE(earlyMover->isDeBuff);
    EXPECT_FALSE(late.GetComponent<LineMoveRigiAffect>()->isDeBuff);
}

TEST_F(PropTest, InvincibilityKillsTheBitersShowsTheAuraAndRunsFast) {
    GrowAndHold(3);
    Monster& biter = s.SpawnMonster("germ", "small", 9, 1, Body(1).Position() + Vector3{2, 0, 0});
    biter.BiteSnake(Body(1));
    ASSERT_TRUE(biter.isBiteing);
    std::vector<int> started;
    props().PropStartedEvent.Add([&](int id) { started.push_back(id); });
    props().TackProp(5);
    EXPECT_EQ(StageManager::GetInstance().AttackMonsterCount(), 0);
    EXPECT_LE(biter.hp, 0) << "the biter died at once";
    InvincibleProp* prop = props().GetEffect<InvincibleProp>();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->GetIsTake());
    ASSERT_TRUE(prop->effect);
    EXPECT_TRUE(prop->effect->activeSelf());
    EXPECT_EQ(prop->effect->transform().parent(), &snake->GetSnakeHead()->transform());
    EXPECT_FLOAT_EQ(config().Speed, 12);
    EXPECT_EQ(started, std::vector<int>{5}) << "the speed effect starts without its own event";
    s.ctx.Simulate(6.1);
    EXPECT_FALSE(prop->GetIsTake());
    EXPECT_FALSE(prop->effect->activeSelf());
    EXPECT_FLOAT_EQ(config().Speed, 12) << "the speed prop runs its own 10 s";
}

TEST_F(PropTest, LeavingTheGameEndsEveryEffect) {
    for (int id : {0, 1, 2, 3, 4, 5}) props().TackProp(id);
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_FLOAT_EQ(config().Speed, 5);
    EXPECT_FLOAT_EQ(config().AP, 3);
    EXPECT_FLOAT_EQ(config().FoldSpeed, 20);
    EXPECT_FALSE(SpawnManager::Instance().GetIsRange());
    EXPECT_FALSE(props().GetIsMonseSpeed());
    EXPECT_FLOAT_EQ(props().MonsterSpeedLeft(), 0);
    EXPECT_FALSE(props().GetEffect<InvincibleProp>()->effect->activeSelf());
}

// With the shipped "propitem" table, whose rows the generator writes from the kinds table.
using ShippedPropKinds = MonsterFixture;

TEST_F(ShippedPropKinds, EveryKindOfTheTableStartsWhatItRegisteredAndAnnouncesItsId) {
    PropManager& props = PropManager::Instance();
    props.SnakeSpeedList();
    std::vector<int> started;
    engine::ScopedConnection listen = props.PropStartedEvent.Connect([&](int id) { started.push_back(id); });
    for (int id = 0; id < static_cast<int>(Tables::kPropKinds.size()); ++id) {
        SCOPED_TRACE(Tables::kPropKinds[static_cast<std::size_t>(id)].word);
        const PropKindRegistry::Entry* entry = PropKindRegistry::Instance().Find(id);
        ASSERT_NE(entry, nullptr) << "nothing registered for the kind (RegisterPropComponents)";
        started.clear();
        props.TackProp(id);
        EXPECT_EQ(started, std::vector<int>{id}) << "the HUD shows the icon of this id";
        if (entry->make) {
            ASSERT_NE(props.EffectOf(id), nullptr);
            EXPECT_TRUE(props.EffectOf(id)->GetIsTake());
        }
    }
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    for (int id = 0; id < static_cast<int>(Tables::kPropKinds.size()); ++id) {
        if (PropEffect* effect = props.EffectOf(id)) {
            EXPECT_FALSE(effect->GetIsTake()) << id;
        }
    }
}

TEST_F(PropTest, AnUnknownKindWordStartsNothing) {
    props().TackProp(6);
    EXPECT_FALSE(props().GetEffect<SpeedProp>());
    EXPECT_FLOAT_EQ(config().Speed, 5);
}

}  // namespace
