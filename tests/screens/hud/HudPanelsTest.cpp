// The in-game HUD panels made from their shipped templates: the level-passed notice's flash,
// the wave notices' timing on game time, and the pause dialog's hold on the time scale.
#include <gtest/gtest.h>

#include "core/play/PlayManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageManager.h"
#include "core/stage/StageTestContext.h"
#include "elements/monster/BooldManager.h"
#include "elements/monster/Monster.h"
#include "elements/props/PropManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/hud/LevelPausPanel.h"
#include "screens/hud/PlayGame.h"
#include "screens/hud/PromptCenter.h"
#include "screens/hud/UIBloodList.h"
#include "screens/hud/UIBloodText.h"
#include "screens/hud/UIPropItem.h"
#include "screens/hud/UIPropList.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so s is constructed and started again per test.
// The tests drive the panels mostly through the events of the manager singletons and then read the
// widgets.
class HudPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Start();
        ObjectPool::Instance().Init();
    }
    // Spawns the template and calls Init itself, as no canvas does it here. The template must hold
    // a T that GetComponent can find, because the pointer is used unchecked.
    template <typename T>
    T& Panel(const char* path) {
        engine::GameObject* go = s.ctx.Spawn(path);
        T* panel = go->GetComponent<T>();
        panel->Init(nullptr);
        return *panel;
    }
    // A missing child and an inactive one both give false, so a false result proves something only
    // for a name that is also seen shown. Only the child's own flag counts, not that of its
    // parents.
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
    // The notice is hidden by its alpha, so its object can be found and read even before the first
    // flash.
    EXPECT_EQ(notice->alpha(), 0);

    PlayGame::ShowLevelPass();
    EXPECT_TRUE(hud.IsFlashing());
    EXPECT_EQ(notice->alpha(), 1);
    s.ctx.Simulate(0.5);
    // Kept for an exact comparison: no frame runs before the next check, so a restarted flash
    // would show as 1 again.
    const float mid = notice->alpha();
    // A second call must not restart the flash from full.
    PlayGame::ShowLevelPass();
    EXPECT_EQ(notice->alpha(), mid);
    EXPECT_LT(mid, 1);

    // The pass comes while the flash is still running. No frame follows before the checks, so the
    // event itself has to hide the HUD, end the flash and clear the alpha.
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
    // Leaving the level clears the notices, and those still on their way never come.
    StageManager::GetInstance().WavePromptEvent.Invoke(true);
    StageManager::GetInstance().WavePromptEvent.Invoke(false);
    s.ctx.Simulate(1);
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_FALSE(Shown(prompt, "WaveText"));
    s.ctx.Simulate(1.5);
    EXPECT_FALSE(Shown(prompt, "WaveText")) << "over the start screen";
    EXPECT_FALSE(Shown(prompt, "BigWaveText")) << "over the start screen";
}

// The first two rows differ only in length: from 2 to 4 characters the scale drops from 0.55 to
// 0.4. The third has a length between them but the smallest scale, which comes from its model
// scale of 1.
TEST(BloodLabelScale, ShorterTextsAndBiggerMonstersGetBiggerLabels) {
    struct Case {
        int length;
        float modelScale, scale;
    } cases[] = {{2, 3, 0.55f}, {4, 3, 0.4f}, {3, 1, 0.25f}};
    for (const Case& c : cases)
        EXPECT_NEAR(UIBloodText::LabelScale(c.length, c.modelScale), c.scale, 1e-5f)
            << c.length << " " << c.modelScale;
}

TEST_F(HudPanelsTest, AMonstersLabelShowsItsFirstValueAtOnceAndCountsDropsDownInFifteenSteps) {
    PlayGame& hud = Panel<PlayGame>("UI/PlayGame");
    auto* list = hud.transform().Find("BloodList")->gameObject().GetComponent<UIBloodList>();
    ASSERT_NE(list, nullptr);
    PlayManager::GetInstance().StartGameEvent.Invoke();
    ASSERT_NE(s.Load(1), nullptr);
    Monster& monster = s.SpawnMonster("germ", "small", 300, 1, {0, 0, 6});
    BooldManager& relay = BooldManager::GetInstance();
    relay.ShowMosterBoold(&monster, 300);
    UIBloodText* label = list->LabelOf(&monster);
    ASSERT_NE(label, nullptr);
    auto* text = label->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "300");

    relay.ShowMosterBoold(&monster, 150);
    // The drop of 150 is split into 15 steps of 10. The first is taken inside the call above, so
    // the list starts at 290 and ends at 150, which makes 15 different texts.
    std::vector<std::string> shown{text->text()};
    // Only changes of text are recorded, so the count doesn't depend on how many frames a step
    // lasts; 60 frames is just the upper limit.
    for (int frame = 0; frame < 60; ++frame) {
        s.ctx.Frames(1);
        if (text->text() != shown.back()) shown.push_back(text->text());
    }
    ASSERT_EQ(shown.size(), 15u) << shown.front() << " .. " << shown.back();
    EXPECT_EQ(shown.front(), "290");
    EXPECT_EQ(shown.back(), "150");
    EXPECT_EQ(label->hpTmp, 150);

    // Hidden for an inactive monster, gone at 0; a 0 for a monster without a label is ignored.
    monster.gameObject().SetActive(false);
    relay.ShowMosterBoold(&monster, 120);
    EXPECT_FALSE(label->gameObject().activeSelf());
    monster.gameObject().SetActive(true);
    // The monster is active again, so the removal is due to the 0 alone. From here on label must
    // not be used, as the list no longer has it.
    relay.ShowMosterBoold(&monster, 0);
    EXPECT_EQ(list->LabelOf(&monster), nullptr);
    relay.ShowMosterBoold(&monster, 0);
    EXPECT_EQ(list->Count(), 0u);
}

TEST_F(HudPanelsTest, APowerUpIconEmptiesOverItsDurationAndATakeAgainRefillsIt) {
    PlayGame& hud = Panel<PlayGame>("UI/PlayGame");
    auto* list = hud.transform().Find("PropList")->gameObject().GetComponent<UIPropList>();
    ASSERT_NE(list, nullptr);
    PropManager& props = PropManager::Instance();
    props.PropStartedEvent.Invoke(0);
    UIPropItem* speed = list->Item(0);
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(speed->Duration(), 8);  // the shipped "propitem" row 0
    s.ctx.Simulate(4);
    EXPECT_NEAR(speed->Fill()->fillAmount(), 0.5f, 0.02f);
    // The same prop again: full, and the full 8 seconds again.
    props.PropStartedEvent.Invoke(0);
    EXPECT_FLOAT_EQ(speed->Fill()->fillAmount(), 1);
    EXPECT_EQ(list->Item(0), speed);
    props.PropStartedEvent.Invoke(5);
    ASSERT_NE(list->Item(5), nullptr);
    s.ctx.Simulate(6.5);  // the invincible icon (6 s) is gone, speed has 1.5 s left
    EXPECT_FALSE(list->Item(5)->gameObject().activeSelf());
    EXPECT_TRUE(speed->gameObject().activeSelf());
    s.ctx.Simulate(2);
    EXPECT_FALSE(speed->gameObject().activeSelf());
    props.PropStartedEvent.Invoke(2);
    PlayManager::GetInstance().LeaveGameEvent.Invoke();
    EXPECT_FALSE(list->Item(2)->gameObject().activeSelf());
}
