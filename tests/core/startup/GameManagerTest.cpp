#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GameWiring.h"
#include "elements/monster/BooldManager.h"
#include "elements/props/PropManager.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "framework/application/GameApplication.h"
#include "framework/audio/SoundSwitch.h"
#include "framework/camera/GameCamera.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/ui/UICanvas.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameWiring wiring;
        wiring.dataDir = data.path();
        const auto problem = WireGame(ctx.context(), wiring);
        ASSERT_FALSE(problem) << *problem;
    }
    TestContext ctx;
    testsupport::TempDir data;
};

}  // namespace

TEST_F(GameManagerTest, ASecondInitCreatesNothing) {
    std::size_t objects = ctx.scene().ObjectCount();
    GameManager::Init();
    EXPECT_EQ(ctx.scene().ObjectCount(), objects);
    EXPECT_EQ(ctx.scene().FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, AllUIInitedFiresOnceAfterTheLastConfiguredPanel) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int panels = static_cast<int>(ConfigManager::GetInstance().GetUiResourceItemDatas().size());
    ASSERT_GT(panels, 1);
    int fired = 0;
    int pendingWhenFired = -1;
    gm->AllUIInitedEvent.Add([&] {
        ++fired;
        pendingWhenFired = gm->uiLength();
    });
    EXPECT_EQ(fired, 0);  // nothing before the panels have loaded
    ctx.Frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(pendingWhenFired, 0);
    // A stray report after the last one drives the count below zero and raises nothing.
    NorkCore::UIAddedEvent extra(999, nullptr);
    gm->gameApplication()->AppUiCanvas->GetUiEventCenter()->DispatchEvent(extra);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(gm->uiLength(), -1);
}

TEST_F(GameManagerTest, TheViewWidensAsTheSnakeGrows) {
    ctx.Frames(5);
    Snake* snake = StageManager::GetInstance().GetSnake();
    ASSERT_NE(snake, nullptr);
    engine::Camera* camera = GameManager::Instance()->gameApplication()->AppCamera->GetCamera();
    ASSERT_NE(camera, nullptr);
    const GameConfig& game = ConfigManager::GetInstance().GetGameConfig();
    PlayManager::GetInstance().hooks.startFollow(*snake);  // what a level start does
    ctx.Frames(60);
    EXPECT_NEAR(camera->orthographicSize, game.InitDic, 1e-4f) << "no bodies yet";

    const int length = game.AddStartCount + 19;
    ConfigManager::GetInstance().GetSnakeConfig().InitLength = length;
    snake->Create({{0, 0, 0}, 0});
    ASSERT_EQ(snake->CurrentBodyLength(), length);
    ctx.Frames(60);  // one 0.5 s zoom tween
    EXPECT_NEAR(camera->orthographicSize, game.InitDic + 20 * game.OneDic, 1e-4f);
}

TEST_F(GameManagerTest, SoundOffSilencesEverySourceAlsoOnesThatIgnoreTheSwitch) {
    ctx.Frames(5);
    ASSERT_NE(ctx.scene().FindObjectOfType<engine::AudioListener>(), nullptr) << "the camera carries it";
    auto& stray = ctx.CreateObject("StraySound").AddComponent<engine::AudioSource>();
    stray.clip = engine::AudioClip::Load("Audio/fold");
    ASSERT_NE(stray.clip, nullptr);
    stray.loop = true;
    stray.Play();

    PlayerManager::GetInstance().SetIsSound(false);
    ctx.Frames(1);
    EXPECT_TRUE(stray.isPlaying()) << "the source does not follow the switch";
    EXPECT_FALSE(engine::AudioListener::AnyEnabled()) << "so nothing may hear it";
    EXPECT_FALSE(NorkCore::SoundSwitch::Get().GetIsSound());

    PlayerManager::GetInstance().SetIsSound(true);
    EXPECT_TRUE(engine::AudioListener::AnyEnabled());
}

TEST_F(GameManagerTest, StartupWiresTheMonsterManagers) {
    int cleared = 0;
    BooldManager::GetInstance().ClearMonsterBoold.Add([&] { ++cleared; });
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_EQ(cleared, 1) << "the labels clear when a level is left";
    EXPECT_EQ(MonsterSkillManager::GetInstance().snake.Get(), StageManager::GetInstance().GetSnake())
        << "the skills took the stage's snake, so the stage came first";
    PlayManager::GetInstance().StartGameEvent.Invoke();
    ASSERT_EQ(PropManager::Instance().GetSpeedList().size(), 1u) << "a game start resets the speed factors";
    EXPECT_FLOAT_EQ(PropManager::Instance().GetSpeedList()[0], PropManager::Instance().InitSpeed);
}
