#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/level/LevelNormal.h"
#include "core/pool/ObjectManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageTestContext.h"
#include "elements/skills/MonsterSpeed.h"
#include "elements/stone/Stone.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "nlohmann/json.hpp"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"

namespace {

// A loop of side 4 around the origin in the XZ plane. The last corner is not repeated; the polygon
// closes by itself.
const std::vector<engine::Vector3> kSquare = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};

// Here h is half the side: centre (6, 0, 6) with 1.5 spans 4.5 to 7.5 on both axes.
std::vector<engine::Vector3> SquareAround(engine::Vector3 c, float h) {
    return {{c.x - h, 0, c.z - h}, {c.x - h, 0, c.z + h}, {c.x + h, 0, c.z + h}, {c.x + h, 0, c.z - h}};
}

// Counts live objects with this name. Objects queued for destruction stay in the scene until the
// frame ends, so they are left out.
int CountNamed(engine::Scene& scene, const std::string& name) {
    auto all = scene.AllObjects();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](engine::GameObject* o) {
        return o->name() == name && !o->IsDestroyQueued();
    }));
}

class StageManagerTest : public ::testing::Test {
protected:
    StageTestContext s;
    StageManager& stage() { return StageManager::GetInstance(); }
};

// The second request arrives while the first is still loading and is dropped together with its
// callback, hence a single call and a single Level_1 object.
TEST_F(StageManagerTest, TwoLoadsInARowLoadTheLevelOnce) {
    s.Start();
    int calls = 0;
    LevelBase* loaded = nullptr;
    auto done = [&](LevelBase* l) {
        ++calls;
        loaded = l;
    };
    stage().LoadNormalLevel(1, done);
    stage().LoadNormalLevel(1, done);
    EXPECT_TRUE(stage().IsLevelLoading());
    s.ctx.Frames(5);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, stage().GetLevel());
    EXPECT_EQ(loaded->LevelId, 1);
    EXPECT_EQ(loaded->gameObject().name(), "Level_1");
    EXPECT_EQ(loaded->transform().parent(), stage().GetStage());
    EXPECT_EQ(CountNamed(s.ctx.scene(), "Level_1"), 1);
    EXPECT_FALSE(stage().IsLevelLoading());
    // The level's thunder record replaced the default one, and the wave lists are built.
    ASSERT_TRUE(loaded->ThunderData.has_value());
    EXPECT_FALSE(stage().AllMonsterData.empty());
    // The index names the next wave to issue, so a level just loaded stands at 1.
    EXPECT_EQ(stage().monsterWaveIndex, 1);
}

TEST_F(StageManagerTest, AMissingTemplateIsReportedAndLoadingStaysPossible) {
    s.Start();
    // Taken after Start, so that only errors logged by the failed load count.
    std::size_t errors = engine::Log::ErrorCount();
    bool called = false;
    // A non-null marker that is never dereferenced. Finding nullptr afterwards proves that the
    // callback itself passed it.
    LevelBase* loaded = reinterpret_cast<LevelBase*>(1);
    stage().LoadNormalLevel(9999, [&](LevelBase* l) {
        called = true;
        loaded = l;
    });
    s.ctx.Frames(5);
    EXPECT_TRUE(called);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_FALSE(stage().IsLevelLoading());
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    ASSERT_FALSE(engine::Log::RecentErrors().empty());
    const std::string& last = engine::Log::RecentErrors().back();
    EXPECT_NE(last.find("Levels/9999"), std::string::npos) << last;
    // The failed request must have cleared the loading state, otherwise this load would be dropped
    // as a second one.
    EXPECT_NE(s.Load(1), nullptr);
}

TEST_F(StageManagerTest, EnclosureHitsCheckableElementsInsideWithTheSnakesAttack) {
    s.Start();
    // An unusual attack value, so that finding 7 in lastAp shows it was read from the snake's
    // record.
    ConfigManager::GetInstance().GetSnakeConfig().AP = 7;
    CirclableProbe& inside = s.Probe({1, 0, 1});
    CirclableProbe& outside = s.Probe({5, 0, 1});
    CirclableProbe& sleeping = s.Probe({0, 0, 0});
    // It lies at the centre of the loop, so only this flag can keep it from being hit.
    sleeping.checkable = false;
    CirclableProbe& spawned = s.Probe({-1, 0, 0});
    for (CirclableProbe* p : {&inside, &outside, &sleeping}) stage().AddCirclable(*p);
    // Spawned elements are kept in a list apart from the circlables, and OnCircle has to go
    // through both.
    stage().AddSpawn(spawned);
    stage().AddSpawn(spawned);  // duplicates are ignored

    stage().OnCircle(kSquare);
    EXPECT_EQ(inside.hits, 1);
    EXPECT_FLOAT_EQ(inside.lastAp, 7);
    EXPECT_EQ(spawned.hits, 1);
    EXPECT_EQ(outside.hits, 0);
    EXPECT_EQ(sleeping.hits, 0);

    // An element that left the scene is skipped, not touched.
    s.ctx.scene().DestroyImmediate(&inside.gameObject());
    stage().OnCircle(kSquare);
    EXPECT_EQ(spawned.hits, 2);
}

TEST_F(StageManagerTest, ALooseBodyInsideTheLoopRejoinsTheSnake) {
    s.Start();
    ASSERT_NE(s.Load(1), nullptr);
    Snake* snake = stage().GetSnake();
    ASSERT_NE(snake, nullptr);
    snake->Create();
    // Read after Create, so that the difference at the end is the one rejoined segment.
    int before = snake->CurrentBodyLength();
    auto loose = [&](engine::Vector3 at) {
        engine::GameObject* go = ObjectManager::GetInstance().CreateSnakeBodyObject();
        // ASSERT macros return without a value and cannot be used in a lambda that returns one, so
        // this is an EXPECT.
        EXPECT_NE(go, nullptr);
        SnakeBody* body = go->GetComponent<SnakeBody>();
        body->SetPosition(at);
        stage().AddStageSnakeBody(*body);
        return engine::Ref<SnakeBody>(body);
    };
    auto in = loose({6, 0, 6});
    auto out = loose({-6, 0, 6});
    EXPECT_EQ(stage().LooseBodyCount(), 2);

    // The loop covers 4.5 to 7.5 in x and z. The body at (6, 0, 6) is inside; the one at (-6, 0,
    // 6) is not and stays loose.
    stage().OnCircle(SquareAround({6, 0, 6}, 1.5f));
    EXPECT_EQ(snake->CurrentBodyLength(), before + 1);
    EXPECT_EQ(stage().LooseBodyCount(), 1);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->GetState(), SnakeBodyState::CreateBorn);
    EXPECT_NE(out->GetState(), SnakeBodyState::CreateBorn);
}

// One case for the wave lists: the text of the item_amount cell, the number of monster rows, and
// how many of them must end up with a prop.
struct PropCase {
    // Entries are separated by "/" and each reads id_amount: "3_2/5_1" is prop 3 twice and prop 5
    // once.
    const char* items;
    int rows;
    // The smaller of the amounts' sum and the row count: 2 + 1 = 3 of 10 rows, 12 props cut to 10
    // rows, and 0 when there are no rows.
    int expectedWithProp;
};

TEST_F(StageManagerTest, WaveListsGiveEachChosenRowOneProp) {
    for (const PropCase& c : {PropCase{"3_2/5_1", 10, 3}, PropCase{"1_12", 10, 10}, PropCase{"0_1", 0, 0}}) {
        // Each case needs its own tables before Start, so it gets its own context; the fixture's s
        // is not started here.
        StageTestContext t;
        // The data row begins with an empty cell, so the values line up with the names from the
        // second cell on; the case's items fill the last column.
        t.tables["Level"] = TableText(
            "levelIndex,allBlood,enemyBlood,enemyNum,attNum,attack,enemyTypePercent,"
            "sizePercent,enemyAttack,wavePercent,item_amount",
            "int,int,string,string,string,string,string,string,string,string,string",
            std::string(",1,1,1,1,1,1,a,b,1,1,") + c.items + "\r\n");
        std::string rows;
        for (int i = 0; i < c.rows; ++i) {
            // Integer division puts four rows in each wave: i = 0 to 3 gives wave 1, 4 to 7 gives
            // 2, and 8 and 9 give 3.
            rows += "," + std::to_string(i + 1) + ",germ,small,9,1," + std::to_string(1 + i / 4) + "\r\n";
        }
        t.tables["Level_1"] = TableText("index,enemtType,enemySize,enemyBlood,enemyAttack,enemyWave",
                                        "int,string,string,int,float,int", rows);
        t.Start();
        ASSERT_NE(t.Load(1), nullptr) << c.items;
        auto& st = StageManager::GetInstance();
        int total = 0, withProp = 0;
        std::vector<int> props;
        for (const auto& [wave, list] : st.AllMonsterData) {
            for (const MonsterDataTmp& m : list) {
                ++total;
                EXPECT_EQ(m.modelTmp.enemyWave, wave);
                // A propID of -1 means no prop, whereas 0 would be a valid id.
                if (m.propIDTmp >= 0) {
                    ++withProp;
                    props.push_back(m.propIDTmp);
                }
            }
        }
        EXPECT_EQ(total, c.rows) << c.items;
        EXPECT_EQ(withProp, c.expectedWithProp) << c.items;
        if (std::string(c.items) == "3_2/5_1") {
            // Sorted because the test does not fix which rows receive the props, only which props
            // are given out.
            std::sort(props.begin(), props.end());
            EXPECT_EQ(props, (std::vector<int>{3, 3, 5}));
            EXPECT_EQ(st.AllMonsterData.size(), 3u);  // rows 1-4, 5-8 and 9-10
        }
    }
}

TEST_F(StageManagerTest, StonesComeFromTheStoneTable) {
    // In each cell "#" separates the stones and "_" separates x from z, so "3_4#-5.5_2" is (3, 0,
    // 4) and (-5.5, 0, 2). The word "stone" in a monster column marks a plain stone; the second
    // stone carries a big germ with 40 blood, attack 2.5 and prop 3.
    s.tables["Stone"] = TableText("level,num,posx,enemtType,enemySize,enemyBlood,enemyAttack,PorpID",
                                  "int,int,string,string,string,string,string,string",
                                  ",1,2,3_4#-5.5_2,stone#germ,stone#big,stone#40,stone#2.5,stone#3\r\n");
    s.Start();
    // Loading the level also places its stones, so the pool is set up first.
    ObjectPool::Instance().Init();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    std::vector<Stone*> stones = level->gameObject().GetComponentsInChildren<Stone>();
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0]->transform().position(), engine::Vector3(3, 0, 4));
    EXPECT_FALSE(stones[0]->dataInfo.has_value());
    EXPECT_EQ(stones[0]->propID, -1);
    EXPECT_EQ(stones[1]->transform().position(), engine::Vector3(-5.5f, 0, 2));
    ASSERT_TRUE(stones[1]->dataInfo.has_value());
    EXPECT_EQ(stones[1]->dataInfo->enemtType, "germ");
    EXPECT_EQ(stones[1]->propID, 3);
    EXPECT_EQ(stage().StoneCount(), 2);
    // Stones are registered as circlable too, so both counts rise together.
    EXPECT_EQ(stage().CirclableCount(), 2);
}

// A stone row whose positions do not read places no stones; the log names the file and the row's
// line, as the data validator does.
TEST_F(StageManagerTest, AStoneRowThatDoesNotReadIsLoggedWithFileAndLine) {
    // The "x" in "3_x" is not a number. The second position would read, but the row is dropped as
    // a whole, while the level itself still loads.
    s.tables["Stone"] = TableText("level,num,posx,enemtType,enemySize,enemyBlood,enemyAttack,PorpID",
                                  "int,int,string,string,string,string,string,string",
                                  ",1,2,3_x#-5.5_2,stone#germ,stone#big,stone#40,stone#2.5,stone#3\r\n");
    s.Start();
    ObjectPool::Instance().Init();
    ASSERT_NE(s.Load(1), nullptr);
    EXPECT_EQ(stage().StoneCount(), 0);
    ASSERT_FALSE(engine::Log::RecentErrors().empty());
    const std::string& logged = engine::Log::RecentErrors().back();
    EXPECT_EQ(logged.rfind("DataTables/Stone.csv:4: level 1: ", 0), 0u) << logged;
}

TEST_F(StageManagerTest, ClearStageLeavesNothingBehind) {
    s.Start();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    // Refs are used for the level and the body because both are destroyed below, and raw pointers
    // could not be tested afterwards.
    engine::Ref<engine::GameObject> levelObject(&level->gameObject());
    CirclableProbe& preplaced = s.Probe({1, 0, 1});
    // Puts the probe under the level, like an element that is part of the level's own template.
    preplaced.transform().SetParent(&level->transform());
    stage().AddCirclable(preplaced);
    stage().AddSpawn(s.Probe({2, 0, 2}));
    stage().AddStone(s.Probe({3, 0, 3}));
    engine::GameObject* bodyGo = ObjectManager::GetInstance().CreateSnakeBodyObject();
    ASSERT_NE(bodyGo, nullptr);
    engine::Ref<engine::GameObject> body(bodyGo);
    stage().AddStageSnakeBody(*bodyGo->GetComponent<SnakeBody>());
    stage().GetSnake()->Create();

    stage().ClearStage();
    // Lets the queued destruction take place before the Refs and the scene are checked.
    s.ctx.Frames(1);
    EXPECT_EQ(stage().GetLevel(), nullptr);
    EXPECT_FALSE(levelObject);
    EXPECT_FALSE(body);
    EXPECT_EQ(CountNamed(s.ctx.scene(), "Level_1"), 0);
    EXPECT_EQ(stage().CirclableCount(), 0);
    EXPECT_EQ(stage().SpawnCircleCount(), 0);
    EXPECT_EQ(stage().LooseBodyCount(), 0);
    EXPECT_EQ(stage().StoneCount(), 0);
    // The snake object outlives the clearing and is only taken back to its state before Create.
    EXPECT_FALSE(stage().GetSnake()->IsCreated());
    // A new level loads into the cleared stage.
    EXPECT_NE(s.Load(1), nullptr);
}

TEST_F(StageManagerTest, TheNextWaveIsScheduledOnceWhenTheWaveThinsOut) {
    s.Start();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    std::vector<bool> prompts;
    auto listen = stage().WavePromptEvent.Connect([&](bool big) { prompts.push_back(big); });
    stage().monsterWaveIndex = 2;
    stage().isWave = true;
    SnakeConfig& config = ConfigManager::GetInstance().GetSnakeConfig();
    config.HP = 1000;  // the germs chase and bite the idle head meanwhile; it must not die
    std::vector<Monster*> wave;
    for (int i = 0; i < 5; ++i) wave.push_back(&s.SpawnMonster("germ", "small", 9, 1, {float(2 * i), 0, 6}));
    stage().OnMonsterDied(*wave[0]);  // 4 left
    EXPECT_TRUE(prompts.empty());
    stage().OnMonsterDied(*wave[1]);  // 3 left: with the default condition 2 the next wave comes
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0]);
    EXPECT_FALSE(stage().isWave);
    stage().OnMonsterDied(*wave[2]);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(stage().MonsterCount(), 2);

    s.ctx.Simulate(5.5);
    EXPECT_EQ(stage().monsterWaveIndex, 2);
    s.ctx.Simulate(1.0);
    EXPECT_EQ(stage().monsterWaveIndex, 3);  // wave 2 was issued
    EXPECT_TRUE(stage().isWave);
}

TEST_F(StageManagerTest, TheBigWavePromptComesBeforeWaveTwoOfEveryFifthLevel) {
    s.Start();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    for (auto [id, big] : {std::pair{10, true}, std::pair{11, false}, std::pair{5, true}}) {
        level->LevelId = id;
        std::vector<bool> prompts;
        auto listen = stage().WavePromptEvent.Connect([&](bool b) { prompts.push_back(b); });
        stage().monsterWaveIndex = 2;
        stage().isWave = true;
        Monster& last = s.SpawnMonster("germ", "small", 9, 1, {0, 0, 6});
        stage().OnMonsterDied(last);
        ASSERT_EQ(prompts.size(), 1u) << id;
        EXPECT_EQ(prompts[0], big) << id;
    }
}

TEST_F(StageManagerTest, TheGateIsShownOnceAtThePassPoint) {
    s.Start();
    ObjectPool::Instance().Init();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(stage().GateShown());
    stage().ShowLevelPassGo();
    ASSERT_TRUE(stage().GateShown());
    engine::GameObject* gate = stage().levelPassGo.Get();
    EXPECT_EQ(gate->transform().position(), level->passPoint);
    // Moved away from the pass point on purpose: a second call that placed the gate again would
    // undo this.
    gate->transform().SetPosition({1, 2, 3});
    stage().ShowLevelPassGo();
    EXPECT_EQ(stage().levelPassGo.Get(), gate);
    EXPECT_EQ(gate->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(stage().DumpState()["gateShown"], true);
}

TEST_F(StageManagerTest, AStoneHatchesItsMonsterWithoutAPropWhereItBroke) {
    s.Start();
    ObjectPool::Instance().Init();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    stage().StoneMonsterBron({3, 0, -5}, MonsterDataInfo{"sticky", "middle", 40, 1.5f});
    std::vector<Monster*> monsters = stage().GetAllMoster();
    ASSERT_EQ(monsters.size(), 1u);
    Monster& m = *monsters[0];
    EXPECT_EQ(m.name(), "monster_sticky_middle");
    EXPECT_FLOAT_EQ(m.hp, 40);
    EXPECT_FLOAT_EQ(m.ap, 1.5f);
    EXPECT_EQ(m.propID, -1);
    EXPECT_EQ(m.transform().parent(), &level->transform());
    EXPECT_FLOAT_EQ(m.transform().position().x, 3);
    EXPECT_FLOAT_EQ(m.transform().position().z, -5);
    EXPECT_TRUE(m.HasSkill<MonsterSpeed>()) << "the template's skill came along";
}

TEST_F(StageManagerTest, AWaveSpawnsEachMonsterAtAFreeGridPointUnderTheLevel) {
    s.Start();
    ObjectPool::Instance().Init();
    LevelBase* level = s.Load(1);
    ASSERT_NE(level, nullptr);
    // A reference into the stage's own lists. It is read again after the wave is issued, so
    // issuing must leave the wave's entry in place.
    const std::vector<MonsterDataTmp>& waveOne = stage().AllMonsterData.at(1);
    // Taken before the spawn: each monster borrows one birth effect, so the stock falls by the
    // size of the wave and later returns to this number.
    std::size_t bornEffects = ObjectPool::Instance().FreeCount("effect/bron");
    stage().ShowCurrentWaveMonster();
    s.ctx.Frames(60);
    ASSERT_EQ(stage().MonsterCount(), static_cast<int>(waveOne.size()));
    EXPECT_EQ(stage().monsterWaveIndex, 2);
    EXPECT_TRUE(stage().isWave);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/bron"), bornEffects - waveOne.size());
    std::vector<Monster*> monsters = stage().GetAllMoster();
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        Monster* m = monsters[i];
        // Monsters are compared with the rows by position, which relies on GetAllMoster returning
        // them in the order of the wave list.
        const auto& row = waveOne[i].modelTmp;
        EXPECT_EQ(m->name(), "monster_" + row.enemtType + "_" + row.enemySize);
        EXPECT_EQ(m->transform().parent(), &level->transform());
        EXPECT_FLOAT_EQ(m->hp, static_cast<float>(row.enemyBlood));
        EXPECT_FLOAT_EQ(m->ap, row.enemyAttack);
        EXPECT_EQ(m->propID, waveOne[i].propIDTmp);
        engine::Vector3 at = m->transform().position();
        EXPECT_FLOAT_EQ(at.y, m->monsterSacle * 0.5f) << "the mover keeps it at half its size";
        EXPECT_LT(std::abs(at.x), 11.0f) << "inside the arena";
    }
    nlohmann::json dump = stage().DumpState();
    EXPECT_EQ(dump["monsterCount"], static_cast<int>(waveOne.size()));
    ASSERT_EQ(dump["monsters"].size(), waveOne.size());
    EXPECT_EQ(dump["monsters"][0]["name"], monsters[0]->name());
    EXPECT_EQ(dump["monsters"][0]["isBiteing"], false);
    // The birth flashes go back to the pool after their three seconds.
    s.ctx.Simulate(3.2);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("effect/bron"), bornEffects);
    // Leaving the level returns the monsters to the pool.
    stage().DestoryAllMonster();
    EXPECT_EQ(stage().MonsterCount(), 0);
    // The returned monster is kept by the pool, so its name can still be read. Twenty is the full
    // prewarmed stock of its kind.
    EXPECT_EQ(ObjectPool::Instance().FreeCount(monsters[0]->name()), 20u);
}

}  // namespace

// The snake reaches the rest of the game through SnakeEnvironment, which must hand out the stage's
// snake and the managers' own events. The snake already exists after Start, before a level is
// loaded.
TEST_F(StageManagerTest, TheSnakesEnvironmentIsTheStageAndThePlayFlow) {
    s.Start();
    SnakeEnvironment& env = SnakeEnvironment::Current();
    PlayManager& play = PlayManager::GetInstance();
    ASSERT_NE(stage().GetSnake(), nullptr);
    EXPECT_EQ(env.GetSnake(), stage().GetSnake());
    // Addresses are compared because a listener added to a copy of an event would never be called.
    EXPECT_EQ(&env.SnakeInitedEvent(), &stage().SnakeInitedEvent);
    EXPECT_EQ(&env.StartGameEvent(), &play.StartGameEvent);
    EXPECT_EQ(&env.LeaveGameEvent(), &play.LeaveGameEvent);
    EXPECT_EQ(&env.LevelPassEvent(), &play.LevelPassEvent);
    EXPECT_EQ(&env.ReviveEvent(), &play.ReviveEvent);
    engine::GameObject* body = env.CreateSnakeBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<SnakeBody>(), nullptr);
}
