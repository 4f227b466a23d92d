#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/SnakeConfig.h"
#include "core/level/LevelNormal.h"
#include "core/play/LevelPassGoLogic.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageTestContext.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"
#include "support/Checked.h"
#include "tables/ModelManager.h"

namespace {

// Fixture with a started stage and a filled pool. The listeners added in SetUp write to events, so
// an empty list means that none of those four events fired.
class PlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
        auto& pm = play();
        pm.StartGameEvent.Add([this] { events.push_back("start"); });
        pm.EnterLevelEvent.Add([this](int id) { events.push_back("enter " + std::to_string(id)); });
        pm.LevelPassEvent.Add([this](int id) { events.push_back("pass " + std::to_string(id)); });
        pm.LeaveGameEvent.Add([this] { events.push_back("leave"); });
    }
    PlayManager& play() { return PlayManager::GetInstance(); }
    StageManager& stage() { return StageManager::GetInstance(); }
    // StartGame only begins the load; the frames let it finish before the test looks at the
    // result.
    void StartLevel(int id) {
        play().StartGame(id);
        s.ctx.Frames(5);
    }
    // Calls the gate's collision handler directly with a new object carrying the tag, so no
    // physics step or real overlap is needed.
    void Touch(engine::GameObject& gate, const char* tag) {
        engine::GameObject& toucher = s.ctx.CreateObject("toucher");
        toucher.SetTag(tag);
        engine::Collision c;
        c.gameObject = &toucher;
        gate.GetComponent<LevelPassGoLogic>()->OnCollisionEnter(c);
    }
    StageTestContext s;
    std::vector<std::string> events;
};

TEST_F(PlayManagerTest, StartingALevelCreatesTheSnakeAndRunsTimeOnceTheMaskCloses) {
    std::function<void()> closeMask;
    // The hook stores the continuation instead of running it, which lets the test look at the
    // state between the finished load and the closed mask.
    play().hooks.closeMask = [&](std::function<void()> done) { closeMask = std::move(done); };
    // A count left from an earlier game, which starting a level must set back to 0.
    play().reviveCount = 2;
    StartLevel(1);
    EXPECT_EQ(play().GetCurrentLevelId(), 1);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Entering);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // held until the mask has closed
    EXPECT_EQ(events, (std::vector<std::string>{"start", "enter 1"}));
    EXPECT_EQ(play().reviveCount, 0);
    Snake* snake = stage().GetSnake();
    ASSERT_NE(snake, nullptr);
    EXPECT_TRUE(snake->IsCreated());
    EXPECT_TRUE(snake->gameObject().activeSelf());
    auto* level = dynamic_cast<LevelNormal*>(play().GetLevelInfo());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(play().GetPassRewardCount(), level->PassStartCount);

    ASSERT_TRUE(closeMask);
    closeMask();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    auto dump = play().DumpState();
    EXPECT_EQ(dump["state"], "playing");
    EXPECT_EQ(dump["currentLevelId"], 1);
    // Starting the level being played does nothing.
    play().StartGame(1);
    // Still just "start" and "enter 1": the repeated call fired no event.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PlayManagerTest, EnoughStarsShowTheGateAndOnlyTheHeadPassesTheLevel) {
    StartLevel(1);
    int target = play().GetPassRewardCount();
    play().CheckLevelPass(target - 1);
    EXPECT_FALSE(stage().GateShown());
    play().CheckLevelPass(target);
    ASSERT_TRUE(stage().GateShown());
    engine::GameObject& gate = *stage().levelPassGo.Get();
    play().CheckLevelPass(target + 3);
    EXPECT_EQ(stage().levelPassGo.Get(), &gate);

    int before = PlayerManager::GetInstance().GetCurrentLevel();
    Touch(gate, "Body");
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Playing);
    Touch(gate, "Head");
    Touch(gate, "Head");  // a second touch does not pass the level twice
    EXPECT_EQ(PlayerManager::GetInstance().GetCurrentLevel(), before + 1);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Passed);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(testsupport::Last(events, "events"), "pass 1");
    EXPECT_EQ(std::count(events.begin(), events.end(), "pass 1"), 1);
    EXPECT_FALSE(stage().GetSnake()->IsMoving);

    play().LeaveGame();
    EXPECT_FALSE(gate.activeSelf());  // the gate hides itself when the level is left
}

TEST_F(PlayManagerTest, LeavingClearsTheLevelAndTheSameLevelCanStartAgain) {
    StartLevel(1);
    play().PauseLevel();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    play().LeaveGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(play().GetCurrentLevelId(), -1);
    EXPECT_EQ(play().GetLevelInfo(), nullptr);
    EXPECT_EQ(stage().GetLevel(), nullptr);
    EXPECT_EQ(testsupport::Last(events, "events"), "leave");
    EXPECT_EQ(play().DumpState()["state"], "idle");

    StartLevel(1);
    EXPECT_EQ(play().GetCurrentLevelId(), 1);
    EXPECT_NE(stage().GetLevel(), nullptr);
}

// No level 4321 can be loaded. The mask must still be closed, once, and neither "start" nor
// "enter" may be announced; after that a valid level starts normally.
TEST_F(PlayManagerTest, AFailedLoadReturnsToIdleWithTheMaskClosed) {
    int closes = 0;
    play().hooks.closeMask = [&](std::function<void()> done) {
        ++closes;
        done();
    };
    StartLevel(4321);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(play().GetState(), PlayManager::PlayState::Idle);
    EXPECT_EQ(play().GetCurrentLevelId(), -1);
    EXPECT_TRUE(events.empty());
    StartLevel(1);
    EXPECT_EQ(play().GetCurrentLevelId(), 1);
}

TEST_F(PlayManagerTest, ReviveReleasesTheBitersBeforeItsListenersRun) {
    StartLevel(1);
    Snake& snake = *stage().GetSnake();
    // Placed one unit from the snake and then made to bite by hand, so the test does not wait for
    // the monster's own approach.
    Monster& biter = s.SpawnMonster("germ", "small", 9, 1, snake.GetPosition() + engine::Vector3{1, 0, 0});
    biter.BiteSnake(*snake.GetSnakeHead());
    ASSERT_TRUE(biter.isBiteing);
    ASSERT_EQ(stage().AttackMonsterCount(), 1);
    // Starts as true so that the test also fails if the listener is never called.
    bool bitingSeen = true;
    play().ReviveEvent.Add([&] { bitingSeen = biter.isBiteing; });
    // Pausing sets the time scale to 0, so the 1 expected at the end must come from ReviveGame.
    play().PauseLevel();
    play().ReviveGame();
    EXPECT_FALSE(bitingSeen);
    EXPECT_FLOAT_EQ(biter.hp, 9) << "let go unharmed";
    EXPECT_EQ(stage().AttackMonsterCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(PlayManagerTest, ALaunchedLevelPlaysTheSkillRecordWithoutSpendingEnergy) {
    for (const char* table : {"snake_skill_hp", "snake_skill_tail_speed"})
        Tables::ModelManager::Instance().LoadCsvData(table);
    PlayerManager& player = PlayerManager::GetInstance();
    player.SethpLevel(2);
    player.SetspeedLevel(2);
    player.SettailspeedLevel(2);
    player.SetapLevel(2);
    const int vigor = player.GetVigorCount();
    play().StartAtLaunch(1);
    s.ctx.Frames(5);
    ASSERT_EQ(play().GetCurrentLevelId(), 1);
    // Level 2 of each shipped skill table.
    const SnakeConfig& config = stage().GetSnake()->GetSnakeCongfig();
    EXPECT_EQ(config.HP, 32);
    EXPECT_FLOAT_EQ(config.Speed, 6.12f);
    EXPECT_FLOAT_EQ(config.FoldSpeed, 12.76f);
    EXPECT_FLOAT_EQ(config.AP, 11);
    EXPECT_EQ(player.GetVigorCount(), vigor);
}

}  // namespace
