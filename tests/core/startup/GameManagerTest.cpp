#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "core/startup/GameComponents.h"
#include "core/startup/GameManager.h"
#include "engine/scene/Scene.h"
#include "framework/application/GameApplication.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/ui/UICanvas.h"
#include "profile/PlayerManager.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        PlayerManager::Settings profile;
        profile.dataDir = data.path();
        PlayerManager::SetInstance(std::make_unique<PlayerManager>(std::move(profile)));
        GameManager::Settings().isDebug = false;
    }
    TestContext ctx;
    testsupport::TempDir data;
};

}  // namespace

TEST_F(GameManagerTest, ASecondInitCreatesNothing) {
    GameManager::Init();
    std::size_t objects = ctx.scene().ObjectCount();
    GameManager::Init();
    EXPECT_EQ(ctx.scene().ObjectCount(), objects);
    EXPECT_EQ(ctx.scene().FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, AllUIInitedFiresOnceAfterTheLastConfiguredPanel) {
    GameManager::Init();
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
