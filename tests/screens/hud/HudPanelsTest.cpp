// The in-game HUD panels made from their shipped templates: the level-passed notice's flash,
// the wave notices' timing on game time, and the pause dialog's hold on the time scale.
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageManager.h"
#include "core/stage/StageTestContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/hud/LevelPausPanel.h"
#include "screens/hud/PlayGame.h"
#include "screens/hud/PromptCenter.h"

namespace {

class HudPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
    }
    template <typename T>
    T& Panel(const char* path) {
        engine::GameObject* go = s.ctx.Spawn(path);
        T* panel = go->GetComponent<T>();
        panel->Init(nullptr);
        return *panel;
    }
    static bool Shown(NorkCore::UIPanelBase& panel, const char* child) {
        engine::Transform* t = panel.transform().Find(child);
        return t && t->gameObject().activeSelf();
    }
    StageTestContext s;
};

}  // namespace

TEST_F(HudPanelsTest, TheLevelPassedNoticeFlashesOnceAndStopsWithTheHud) {
    PlayGame& hud = Panel<PlayGame>("UI/PlayGame");
    EXPECT_FALSE(hud.Visible());
    PlayManager::GetInstance().StartGameEvent.Invoke();
    EXPECT_TRUE(hud.Visible());
    auto* notice =
        hud.transform().Find("LevelPassText")->gameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->alpha(), 0);

    PlayGame::ShowLevelPass();
    EXPECT_TRUE(hud.IsFlashing());
    EXPECT_EQ(notice->alpha(), 1);
    s.ctx.Simulate(0.5);
    const float mid = notice->alpha();
    // A second call must not restart the flash from full.
    PlayGame::ShowLevelPass();
    EXPECT_EQ(notice->alpha(), mid);
    EXPECT_LT(mid, 1);

    PlayManager::GetInstance().LevelPassEvent.Invoke(1);
    EXPECT_FALSE(hud.Visible());
    EXPECT_FALSE(hud.IsFlashing());
    EXPECT_EQ(notice->alpha(), 0);
}

TEST_F(HudPanelsTest, WaveNoticesComeAfterTwoSecondsAndEachHidesOnItsOwnTimer) {
    PromptCenter& prompt = Panel<PromptCenter>("UI/PromptCenter");
    EXPECT_FALSE(Shown(prompt, "WaveText"));
    EXPECT_FALSE(Shown(prompt, "BigWaveText"));
    StageManager::GetInstance().WavePromptEvent.Invoke(true);
    s.ctx.Simulate(1.9);
    EXPECT_FALSE(Shown(prompt, "BigWaveText"));
    s.ctx.Simulate(0.2);  // t = 2.1: the big notice is up
    EXPECT_TRUE(Shown(prompt, "BigWaveText"));
    StageManager::GetInstance().WavePromptEvent.Invoke(false);
    s.ctx.Simulate(2.1);  // t = 4.2: the normal notice is up and zooms in from 5
    EXPECT_TRUE(Shown(prompt, "WaveText"));
    EXPECT_GT(prompt.transform().localScale().x, 1);
    s.ctx.Simulate(1.0);  // t = 5.2: the big notice's 3 seconds are over
    EXPECT_FALSE(Shown(prompt, "BigWaveText"));
    EXPECT_TRUE(Shown(prompt, "WaveText"));
    EXPECT_FLOAT_EQ(prompt.transform().localScale().x, 1);
    s.ctx.Simulate(2.1);  // t = 7.3: the normal notice's 3 seconds are over
    EXPECT_FALSE(Shown(prompt, "WaveText"));

    // Paused, the lead time does not run.
    StageManager::GetInstance().WavePromptEvent.Invoke(false);
    engine::Time::SetTimeScale(0);
    s.ctx.Simulate(3);
    EXPECT_FALSE(Shown(prompt, "WaveText"));
    engine::Time::SetTimeScale(1);
    s.ctx.Simulate(2.1);
    EXPECT_TRUE(Shown(prompt, "WaveText"));
    // Leaving the level clears the notices.
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_FALSE(Shown(prompt, "WaveText"));
}
