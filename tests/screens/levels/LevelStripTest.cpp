// The level strip inside the real game: its entries, the level it selects, the end placeholders
// that must never be selected, and where its slides end.
#include "engine/ui/LoopListView.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/levels/LevelLoopListItem.h"
#include "screens/levels/LevelSelectList.h"

namespace {

// Checks the level strip through its data entries, the list items on screen and the player's
// current level. The entries are the unlocked levels with a hidden placeholder at each end, so an
// entry's index equals its level. List items appear and snapping takes effect only as frames run,
// so tests step frames before they look up an item or read the selected level.
class LevelStrip : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        strip = LevelSelectList::Instance();
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(strip->ListView(), nullptr);
    }

    /// The shown item holding entry `index`, or null.
    engine::ui::LoopListViewItem* Shown(int index) {
        // The loop counter is a position among the items now shown, not an entry index, so each
        // item's own ItemIndex is compared.
        auto* list = strip->ListView();
        for (int i = 0; i < list->ShownItemCount(); ++i) {
            auto* item = list->GetShownItemByIndex(i);
            if (item && item->ItemIndex == index) return item;
        }
        return nullptr;
    }

    LevelSelectList* strip = nullptr;
};

}  // namespace

TEST_F(LevelStrip, FirstLevelHoldsThreeEntriesWithHiddenEnds) {
    const auto& items = strip->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].isShow);
    EXPECT_EQ(items[1].level, 1);
    EXPECT_TRUE(items[1].isShow);
    EXPECT_FALSE(items[2].isShow);
    EXPECT_EQ(items[2].level, 2);
    ctx.Frames(2);
    auto* first = Shown(1);
    ASSERT_NE(first, nullptr);
    // Placeholders still take up a list item; only their content root is switched off.
    EXPECT_TRUE(first->gameObject().GetComponent<LevelLoopListItem>()->contentRoot()->activeSelf());
    auto* end = Shown(2);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->gameObject().GetComponent<LevelLoopListItem>()->contentRoot()->activeSelf());
}

TEST_F(LevelStrip, NumbersShrinkWithTheirLengthAndEveryFifthIsABoss) {
    struct Case {
        int level;
        int fontSize;
        bool boss;
    } cases[] = {{1, 120, false}, {5, 120, true},   {10, 120, true},  {99, 120, false},
                 {100, 90, true}, {999, 90, false}, {1000, 65, true}, {12345, 65, true}};
    ctx.Frames(2);
    ASSERT_NE(Shown(1), nullptr);
    auto* item = Shown(1)->gameObject().GetComponent<LevelLoopListItem>();
    for (const auto& c : cases) {
        // Feeds each case to one item already on screen, so no level has to be unlocked. It also
        // shows that a reused item updates its font size and boss mark both ways, as from 100 (90,
        // boss) to 999 (90, no boss).
        item->SetItemData({c.level, c.level, true}, 1);
        EXPECT_EQ(item->text()->fontSize(), c.fontSize) << c.level;  // longer texts keep the last size
        EXPECT_EQ(item->text()->text(), std::to_string(c.level));
        EXPECT_EQ(item->BossShown(), c.boss) << c.level;
    }
}

TEST_F(LevelStrip, SnappingPicksTheLevelAndAnEndPlaceholderNever) {
    PlayerManager& player = PlayerManager::GetInstance();
    for (int i = 0; i < 4; ++i) player.AddGameLevel();  // unlocks up to 5: the strip rebuilds each time
    // Five unlocked levels plus two placeholders make seven entries, with the placeholders at 0
    // and 6.
    ASSERT_EQ(strip->Items().size(), 7u);
    strip->ListView()->MovePanelToItemIndex(2, 0.0f);  // level 3 under the snap point
    ctx.Frames(3);
    EXPECT_EQ(player.GetCurrentLevel(), 3);

    // Even a list that reports an end placeholder as nearest leaves the choice alone.
    strip->ListView()->MovePanelToItemIndex(5, 0.0f);
    ctx.Frames(3);
    auto* end = Shown(6);
    ASSERT_NE(end, nullptr);
    const int before = player.GetCurrentLevel();
    // Calls the selection handler directly with the last placeholder, so the check does not depend
    // on where the list would snap.
    strip->OnSelectLevel(*strip->ListView(), *end);
    EXPECT_EQ(player.GetCurrentLevel(), before);
    EXPECT_LE(before, 5);
}

TEST_F(LevelStrip, SlidesUpForALevelAndBackToRest) {
    // The anchored position belongs to RectTransform, so the plain transform is cast first.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&strip->transform());
    EXPECT_TRUE(OnScreen(rect, "strip at rest"));
    PlayerManager::GetInstance().SetIsNewPlay(false);
    start->OnPlay();
    ctx.Simulate(3.0);
    // Equality with the end value holds only once the slide has finished, so the simulated time
    // must outlast it.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, LevelSelectList::kHiddenY);
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
    EXPECT_FALSE(OnScreen(rect, "strip during a level"));
    PlayManager::GetInstance().LeaveGame();
    ctx.Simulate(1.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, LevelSelectList::kRestY);
    EXPECT_TRUE(OnScreen(rect, "strip back at rest"));
}
