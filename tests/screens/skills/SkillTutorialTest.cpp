// The skill tutorial on the start screen after the first passed level: the "Upgrade" toggle and
// then the hit-point row's buy button are lifted above the dimming overlay, and pressing the
// button ends the tutorial in the saved profile.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Toggle.h"
#include "screens/GameScreensFixture.h"
#include "screens/skills/SkillUpComItem.h"
#include "screens/skills/SkillUpGroup.h"
#include "screens/skills/SkillUpgradeBtnEvetn.h"
#include "screens/skills/UISkillUp.h"
#include "screens/tutorial/NewPlayerCanvas.h"
#include "support/Checked.h"

namespace {

class SkillTutorial : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        group = canvas->GetUiElement<SkillUpGroup>(6);
        ASSERT_NE(group, nullptr);
        upgrade = group->transform().Find("BottomBtnGroup/Upgrade");
        ASSERT_NE(upgrade, nullptr);
    }

    /// A level played and left, as the start screen returns.
    void ReturnToStartScreen(int gameLevel) {
        PlayerManager& player = PlayerManager::GetInstance();
        player.SetGameLevel(gameLevel);
        // Set again on each return, because finishing the tutorial clears it in the profile. With
        // the flag on, the level alone decides whether the tutorial appears.
        player.SetIsNewSkill(true);
        player.AddCoin(100000);
        // The profile is prepared before the level starts, so it is complete when LeaveGame()
        // brings the start screen back. The waits let the slides out and back run.
        start->OnPlay();
        ctx.Simulate(1.5);
        PlayManager::GetInstance().LeaveGame();
        ctx.Simulate(1.5);
    }

    static bool Lifted(engine::Transform* t) {
        auto* c = t->gameObject().GetComponent<engine::ui::Canvas>();
        return c && c->overrideSorting() && c->sortingOrder() == 5 &&
               t->gameObject().GetComponent<engine::ui::GraphicRaycaster>();
    }
    static bool Marker(engine::Transform* t, const char* path) {
        auto* m = t->Find(path);
        return m && m->gameObject().activeInHierarchy();
    }
    static bool OverlayShown() {
        auto* o = NewPlayerCanvas::Existing();
        return o && o->Shown();
    }
    engine::Transform* HpBuyBtn() {
        for (const auto& item : testsupport::Found(UISkillUp::Instance(), "UISkillUp").Items()) {
            auto* row = dynamic_cast<SkillUpComItem*>(item.Get());
            if (row && row->skillType == SkillType::Hp) return row->transform().Find("BuyBtn");
        }
        return nullptr;
    }
    engine::ui::ClickResult Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path);
    }

    SkillUpGroup* group = nullptr;
    engine::Transform* upgrade = nullptr;
};

}  // namespace

TEST_F(SkillTutorial, UpgradeThenHitPointsAboveTheOverlayAndTheBuyEndsItForGood) {
    // Game level 2 means that level 1 has just been passed, the one case in which the tutorial
    // starts.
    ReturnToStartScreen(2);
    ASSERT_TRUE(OverlayShown());
    EXPECT_TRUE(Lifted(upgrade));
    EXPECT_TRUE(Marker(upgrade, "NewPlayer"));
    // The overlay covers everything else, but the lifted toggle takes the click.
    EXPECT_FALSE(Click("SkillUpGroup/BottomBtnGroup/Shopping").ok);
    const auto toggled = Click("SkillUpGroup/BottomBtnGroup/Upgrade");
    ASSERT_TRUE(toggled.ok) << toggled.reason;
    EXPECT_TRUE(upgrade->gameObject().GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_FALSE(Lifted(upgrade));
    // The canvas added for the lift must be gone, not just reset, so that the toggle sorts with
    // its neighbours again.
    EXPECT_FALSE(upgrade->gameObject().GetComponent<engine::ui::Canvas>());
    EXPECT_FALSE(Marker(upgrade, "NewPlayer"));

    engine::Transform* buy = HpBuyBtn();
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Lifted(buy));
    EXPECT_TRUE(Marker(buy, "NewPlayer"));
    // The level is read before the click, so the check below holds whatever level the profile
    // starts with.
    const int hp = PlayerManager::GetInstance().GetSkillLevel(Skill::hp);
    const auto bought = Click("SkillUpGroup/UISkillUp/SkillUP/Group/HpItem/BuyBtn");
    ASSERT_TRUE(bought.ok) << bought.reason;
    ctx.Frames(2);
    EXPECT_EQ(PlayerManager::GetInstance().GetSkillLevel(Skill::hp), hp + 1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(NewPlayerCanvas::Existing(), nullptr);
    EXPECT_FALSE(Lifted(buy));
    EXPECT_FALSE(Marker(buy, "NewPlayer"));

    PlayerManager::Settings settings;
    settings.dataDir = data.path();
    settings.clock = clock;
    // A second manager on the same data directory and clock has to read the flag from disk. Asking
    // the running instance would show only what is in memory.
    PlayerManager saved(std::move(settings));
    saved.Init();
    EXPECT_FALSE(saved.GetIsNewSkill());
}

TEST_F(SkillTutorial, OnlyAfterTheFirstPass) {
    // The neighbours on both sides of 2: before the first pass, and after a later one.
    for (int level : {1, 3}) {
        ReturnToStartScreen(level);
        EXPECT_FALSE(OverlayShown()) << "GameLevel " << level;
        EXPECT_FALSE(Lifted(upgrade)) << "GameLevel " << level;
        EXPECT_FALSE(Marker(upgrade, "NewPlayer")) << "GameLevel " << level;
        // Opening the shop could start the second step by itself, so the hit-point row is checked
        // as well.
        upgrade->gameObject().GetComponent<engine::ui::Toggle>()->SetIsOn(true);
        EXPECT_FALSE(OverlayShown()) << "GameLevel " << level;
        EXPECT_FALSE(Marker(HpBuyBtn(), "NewPlayer")) << "GameLevel " << level;
        // Closes the shop again, so the next round starts from the same screen as the first.
        upgrade->gameObject().GetComponent<engine::ui::Toggle>()->SetIsOn(false);
    }
}
